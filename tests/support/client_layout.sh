# The client and its libraries in the launcher's layout, for the
# dependency walk's test and benchmark (sourced; needs work, source_dir,
# jdk_bin): real library jars from Debian's packages, copied without the
# Class-Path lines Debian adds for its own folders, and a client built by
# javac whose code paths use each library.
#   build_client_jars       the jars, once, in $work/jars
#   layout NAME             $work/NAME: every library where the six entries
#                           of its Brindoka.Ini name it
jars=/usr/share/java

# The libraries, each copied without its manifest's Class-Path.
strip_class_path() {  # strip_class_path FROM TO
  python3 - "$1" "$2" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as jar, zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as out:
    for item in jar.infolist():
        data = jar.read(item.filename)
        if item.filename == "META-INF/MANIFEST.MF":
            kept, skipping = [], False
            for line in data.decode("utf-8").replace("\r\n", "\n").split("\n"):
                if skipping and line.startswith(" "):
                    continue
                skipping = line.lower().startswith("class-path:")
                if not skipping:
                    kept.append(line)
            data = "\r\n".join(kept).encode("utf-8")
        out.writestr(item, data)
PY
}
build_client_jars() {
  mkdir -p "$work/jars"
  for jar in commons-logging commons-discovery wsdl4j jaxrpc saaj axis xercesImpl javax.mail \
             javax.activation jakarta-activation; do
    strip_class_path "$jars/$jar.jar" "$work/jars/$jar.jar"
  done
  "$jdk_bin/javac" --release 8 -nowarn -d "$work/classes" \
    -cp "$jars/axis.jar:$jars/jaxrpc.jar:$jars/xercesImpl.jar:$jars/javax.mail.jar:$jars/javax.activation.jar:$jars/commons-logging.jar" \
    $(find "$source_dir/tests/dependencies" -name '*.java')
  "$jdk_bin/jar" cf "$work/jars/client.jar" -C "$work/classes" .
}

# The launcher's layout: every library where the six entries name it.
layout() {  # layout NAME
  dir=$work/$1
  mkdir -p "$dir/lib/common" "$dir/lib/soap" "$dir/lib/xml" "$dir/lib/mail"
  cp "$work/jars/client.jar" "$dir/lib/"
  for jar in commons-logging commons-discovery wsdl4j jaxrpc saaj; do cp "$work/jars/$jar.jar" "$dir/lib/common/"; done
  cp "$work/jars/axis.jar" "$dir/lib/soap/axis-1.4.jar"
  cp "$work/jars/xercesImpl.jar" "$dir/lib/xml/xercesImpl-2.12.0.jar"
  cp "$work/jars/javax.mail.jar" "$dir/lib/mail/javax.mail-1.6.5.jar"
  cp "$work/jars/javax.activation.jar" "$dir/lib/mail/javax.activation-1.2.0.jar"
  printf '[Config]\r\nclient=lib\\client.jar\r\nlib=lib\\common\\*\r\nsoap=lib\\soap\\axis-1.4.jar\r\nxerces=lib\\xml\\xercesImpl-2.12.0.jar\r\nmail=lib\\mail\\javax.mail-1.6.5.jar\r\nactivation=lib\\mail\\javax.activation-1.2.0.jar\r\nmainclass=com.example.client.Main\r\nrouter=first\r\nconf=second\r\n' >"$dir/Brindoka.Ini"
}
