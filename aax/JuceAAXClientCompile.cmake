# Compiles JUCE's AAX client against this library's headers, as an object file, in every
# plug-in build. Debian's JUCE builds that client only for Windows and macOS; a copy adjusted by
# tools/cmake/PrepareJuceAAXClient.cmake is compiled here with the plug-in's own settings
# (the compile definitions, include folders and options of the Reziz target, evaluated at
# generate time since plugin/ is configured after this folder). JUCE's code is never committed.

# JUCE_MODULES_DIR comes from JUCE's package configuration.
set(REZIZ_JUCE_AAX_CLIENT ${JUCE_MODULES_DIR}/juce_audio_plugin_client/AAX/juce_AAX_Wrapper.cpp)
# The installed file these edits were written for (Debian's juce-modules-source 7.0.5+ds-1).
set(REZIZ_JUCE_AAX_CLIENT_SHA256 c8ae319ad29dfd9204cec44621fa4920b0548a90621eb177f57db3af69017127)

set(client_copy ${CMAKE_CURRENT_BINARY_DIR}/juce_client/juce_AAX_Wrapper_linux.cpp)
add_custom_command(
    OUTPUT ${client_copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/juce_client
    COMMAND ${CMAKE_COMMAND}
        -DINPUT=${REZIZ_JUCE_AAX_CLIENT}
        -DOUTPUT=${client_copy}
        -DEXPECTED_SHA256=${REZIZ_JUCE_AAX_CLIENT_SHA256}
        -P ${PROJECT_SOURCE_DIR}/tools/cmake/PrepareJuceAAXClient.cmake
    DEPENDS ${REZIZ_JUCE_AAX_CLIENT} ${PROJECT_SOURCE_DIR}/tools/cmake/PrepareJuceAAXClient.cmake
    COMMENT "Preparing JUCE's AAX client for a Linux compile"
    VERBATIM)

add_library(reziz_juce_aax_client OBJECT ${client_copy})
target_include_directories(reziz_juce_aax_client PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/include
    $<TARGET_PROPERTY:Reziz,INCLUDE_DIRECTORIES>)
target_compile_definitions(reziz_juce_aax_client PRIVATE
    $<TARGET_PROPERTY:Reziz,COMPILE_DEFINITIONS>)
# JUCE's own code trips two of the plug-in's warnings (its four-character chunk id and a sign
# conversion of its own); silence only those so that warnings about our headers still show.
target_compile_options(reziz_juce_aax_client PRIVATE
    $<TARGET_PROPERTY:Reziz,COMPILE_OPTIONS> -Wno-multichar -Wno-sign-conversion)

# The AAX deliverable: JUCE's AAX client, this library and the plug-in's shared code in one
# shared library named Reziz.aaxdll. Only the seven entry points the host looks up are exported.
add_library(reziz_aax_deliverable MODULE $<TARGET_OBJECTS:reziz_juce_aax_client>)
target_link_libraries(reziz_aax_deliverable PRIVATE Reziz reziz_aax)
set_target_properties(reziz_aax_deliverable PROPERTIES
    OUTPUT_NAME Reziz
    PREFIX ""
    SUFFIX ".aaxdll"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN TRUE
    LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Reziz_AAX.map)
# JUCE's client writes into the host's texts: no vptr check on those calls (see CMakeLists.txt).
if(REZIZ_SANITIZE STREQUAL "address")
    target_compile_options(reziz_juce_aax_client PRIVATE -fno-sanitize=vptr)
endif()
set_target_properties(reziz_juce_aax_client PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN TRUE)
if(WIN32)
    # The entry points are exported by their own declarations (dllexport). The client asks for
    # the format's own import library through a pragma that this compiler ignores; this
    # library stands in its place, so the path stays empty.
    target_compile_definitions(reziz_juce_aax_client PRIVATE JucePlugin_AAXLibs_path="")
    target_compile_options(reziz_juce_aax_client PRIVATE -Wno-unknown-pragmas)
else()
    target_link_options(reziz_aax_deliverable PRIVATE
        -Wl,--no-undefined
        -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/Reziz_AAX.map)
endif()
