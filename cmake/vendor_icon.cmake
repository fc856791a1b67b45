# brindoka_vendor_icon(INPUT OUTPUT): makes the one image the launcher may
# carry (a single 32x32 image of 256 colours) from a PNG or an .ico of any
# size, with ImageMagick and icoutils. Stops the configuration with a clear
# message when the input cannot be made into one.
function(brindoka_vendor_icon input output)
  if(NOT EXISTS "${input}" OR IS_DIRECTORY "${input}")
    message(FATAL_ERROR "BRINDOKA_ICON: ${input} is not a file")
  endif()
  find_program(BRINDOKA_CONVERT NAMES convert-im6.q16 convert REQUIRED)
  find_program(BRINDOKA_IDENTIFY NAMES identify-im6.q16 identify REQUIRED)
  find_program(BRINDOKA_ICOTOOL NAMES icotool REQUIRED)
  set(png "${output}.png")
  # An .ico holds several images: the widest gives the best 32x32 one.
  execute_process(
    COMMAND "${BRINDOKA_IDENTIFY}" -format "%w %p\n" "${input}"
    RESULT_VARIABLE failed OUTPUT_VARIABLE frames ERROR_VARIABLE why)
  if(failed)
    message(FATAL_ERROR "BRINDOKA_ICON: ${input} cannot be read as an image:\n${why}")
  endif()
  set(widest 0)
  set(frame 0)
  string(REPLACE "\n" ";" frames "${frames}")
  foreach(line IN LISTS frames)
    if(line MATCHES "^([0-9]+) ([0-9]+)$" AND CMAKE_MATCH_1 GREATER widest)
      set(widest ${CMAKE_MATCH_1})
      set(frame ${CMAKE_MATCH_2})
    endif()
  endforeach()
  # Fitted into 32x32 with its proportions kept, on a transparent ground;
  # 255 colours and the transparent one.
  execute_process(
    COMMAND "${BRINDOKA_CONVERT}" "${input}[${frame}]" -background none -resize 32x32
            -gravity center -extent 32x32 -colors 255 "PNG8:${png}"
    RESULT_VARIABLE failed ERROR_VARIABLE why OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "BRINDOKA_ICON: ${input} cannot be read as an image:\n${why}")
  endif()
  execute_process(
    COMMAND "${BRINDOKA_ICOTOOL}" --create --bit-depth=8 -o "${output}" "${png}"
    RESULT_VARIABLE failed ERROR_VARIABLE why OUTPUT_QUIET)
  execute_process(COMMAND "${BRINDOKA_ICOTOOL}" -l "${output}"
                  OUTPUT_VARIABLE images OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(expected "--icon --index=1 --width=32 --height=32 --bit-depth=8 --palette-size=256")
  if(failed OR NOT images STREQUAL expected)
    message(FATAL_ERROR
      "BRINDOKA_ICON: ${input} could not be made into one 32x32 image of 256 colours "
      "(got: ${images}):\n${why}")
  endif()
  # An edited picture configures the build again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${input}")
endfunction()
