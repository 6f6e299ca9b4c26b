# Warnings, sanitizers and the development-build flag, applied to every target of ours.

# ccache where it is installed, unless turned off (-DBW_USE_CCACHE=OFF) or another launcher was chosen.
option(BW_USE_CCACHE "Compile through ccache when it is installed" ON)
find_program(BW_CCACHE ccache)
if(BW_USE_CCACHE AND BW_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${BW_CCACHE})
elseif(NOT BW_USE_CCACHE AND BW_CCACHE AND CMAKE_CXX_COMPILER_LAUNCHER STREQUAL BW_CCACHE)
    # Build folders configured before the option existed hold ccache in their cache.
    unset(CMAKE_CXX_COMPILER_LAUNCHER CACHE)
endif()

function(bw_apply_build_settings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # g++ 12 reports -Wrestrict falsely inside std::string concatenation at -O2 (GCC bug 105329).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(BW_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(BW_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=all
                                                -fno-omit-frame-pointer)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
            target_compile_options(${target} PUBLIC
                                   -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/cmake/clang_sanitizer_ignorelist.txt)
        endif()
    endif()
    # libFuzzer's coverage in every target, so the fuzzer is guided by the libraries' code too.
    if(BW_FUZZ)
        target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link)
    endif()
    # Development builds log backend requests; release builds compile that code out.
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_compile_definitions(${target} PUBLIC BW_DEVELOPMENT_BUILD=1)
    endif()
endfunction()
