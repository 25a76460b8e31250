# Settings of the Windows build (64-bit, Debian's mingw-w64, tested under wine).
#
# Every program and plug-in file carries its C and C++ runtime and zlib inside, so that a
# Windows machine needs nothing but its own system DLLs to load them.
enable_language(RC)
add_link_options(-static -static-libgcc -static-libstdc++)

# libpng and libjpeg, static, built from Debian's sources by tools/windows/build-image-codecs.sh
# into REZIZ_WINDOWS_CODECS (Debian's JUCE uses system codecs, and links them itself only on Linux).
if(NOT REZIZ_WINDOWS_CODECS OR NOT EXISTS "${REZIZ_WINDOWS_CODECS}/lib/libpng16.a")
    message(FATAL_ERROR "REZIZ_WINDOWS_CODECS must name the codecs built by tools/windows/build-image-codecs.sh")
endif()
target_include_directories(juce_graphics INTERFACE "${REZIZ_WINDOWS_CODECS}/include")
target_link_libraries(juce_graphics INTERFACE
    "${REZIZ_WINDOWS_CODECS}/lib/libpng16.a" "${REZIZ_WINDOWS_CODECS}/lib/libjpeg.a" z)

# The cross compiler does not search the build machine's include tree, where Debian's fst keeps
# the VST2 interface: a folder in the build tree names it under the path JUCE's client includes.
set(REZIZ_VST2_INTERFACE "${PROJECT_BINARY_DIR}/vst2-interface")
file(MAKE_DIRECTORY "${REZIZ_VST2_INTERFACE}/pluginterfaces")
file(CREATE_LINK /usr/include/pluginterfaces/fst "${REZIZ_VST2_INTERFACE}/pluginterfaces/vst2.x" SYMBOLIC)
