#!/bin/sh
# The vendor's own icon: a PNG and a many-sized .ico, each built into the
# launcher as its one 32x32 256-colour image (the shape test holds, and the
# picture is the vendor's, not ours); a file that is no image, or no file,
# stops the configuration with a message that says so.
#   vendor_icon_test.sh SOURCE_DIR DEFAULT_BRINDOKA_EXE
set -eu
source_dir=$1
default_exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "vendor icon: $*" >&2; exit 1; }
convert=$(command -v convert-im6.q16 || command -v convert)

configure() {
  cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBRINDOKA_TESTS=OFF -DBRINDOKA_BENCH=OFF \
    -DBRINDOKA_ICON="$1"
}

wrestool -x --type=group_icon --name=101 -o "$work/default.ico" "$default_exe"
"$convert" -size 300x200 gradient:red-blue -fill yellow -draw "circle 150,100 150,30" \
  "$work/vendor.png"
"$convert" "$work/vendor.png" -define icon:auto-resize=16,48,256 "$work/vendor.ico"

for picture in vendor.png vendor.ico; do
  configure "$work/$picture" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "$picture refused"; }
  cmake --build "$work/build" --target Brindoka >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
  sh "$source_dir/tests/exe_shape_test.sh" launcher "$work/build/launcher/Brindoka.exe"
  wrestool -x --type=group_icon --name=101 -o "$work/got.ico" "$work/build/launcher/Brindoka.exe"
  ! cmp -s "$work/got.ico" "$work/default.ico" || fail "$picture: the default icon was built in"
done

echo "not a picture" >"$work/text.png"
for bad in "$work/text.png:cannot be read as an image" "$work/missing.png:is not a file"; do
  status=0
  configure "${bad%%:*}" >"$work/log" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "${bad%%:*} was taken as an icon"
  grep -q "${bad#*:}" "$work/log" || { cat "$work/log" >&2; fail "no clear message for ${bad%%:*}"; }
done
echo "vendor icon: PNG and .ico built in as one 32x32 256-colour image; non-images refused"
