# Makes qrva_module an ARM64X file: its sources are compiled a second time, for ARM64EC, with the same settings,
# and one link takes both sets of objects and both runtimes.
block()
    set(root "${QRVA_ARM64X_TOOLS}/arm64ec")

    add_library(qrva_arm64ec OBJECT)
    foreach(native qrva_core qrva_windows)
        get_target_property(sources ${native} SOURCES)
        target_sources(qrva_arm64ec PRIVATE ${sources})
        # For the settings alone: one object library does not take in another's objects.
        target_link_libraries(qrva_arm64ec PRIVATE ${native})
    endforeach()
    # These come after the toolchain's, and the last of each counts.
    target_compile_options(qrva_arm64ec PRIVATE --target=arm64ec-w64-mingw32 "--sysroot=${root}")

    # Clang adds the native image's runtime by itself.
    file(GLOB libraries "${root}/lib/*.a" "${root}/lib/*/libclang_rt.builtins.a")
    target_sources(qrva_module PRIVATE "${CMAKE_CURRENT_LIST_DIR}/arm64x_image_base.cpp")
    target_link_libraries(qrva_module PRIVATE qrva_arm64ec "${root}/lib/dllcrt2.o" "${root}/lib/crtbegin.o" ${libraries})
    target_link_options(qrva_module PRIVATE -marm64x LINKER:--gc-sections)

    set(check "${CMAKE_CURRENT_LIST_DIR}/check_module_file.cmake")
    set_property(TARGET qrva_module PROPERTY LINK_DEPENDS "${check}" "${QRVA_ARM64X_TOOLS}/lld/ready")
    add_custom_command(
        TARGET qrva_module POST_BUILD
        COMMAND "${CMAKE_COMMAND}" "-DMODULE=$<TARGET_FILE:qrva_module>" -DIS_ARM64X=ON -DDISCARD=ON -P "${check}"
        VERBATIM
    )
endblock()
