# Debian's hardening flags, as dpkg-buildflags gives them to every package
# with hardening=+all: fortified C library calls (_FORTIFY_SOURCE), a stack
# protector, format checks, and relocations made read-only and bound at
# start (relro, bindnow). The Debian package is built with them, and so is
# every optimised build, so the tests run what the package ships. Left out
# with the sanitizers and the fuzz targets, which bring their own checks,
# and where dpkg-buildflags is missing. The optimisation and debug levels
# stay those of the build type.
option(MIREKA_DEBIAN_BUILDFLAGS "Build with the hardening flags of dpkg-buildflags" ON)

if(MIREKA_DEBIAN_BUILDFLAGS AND NOT MIREKA_SANITIZE AND NOT MIREKA_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  find_program(MIREKA_DPKG_BUILDFLAGS dpkg-buildflags)
  if(MIREKA_DPKG_BUILDFLAGS)
    foreach(_kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${MIREKA_DPKG_BUILDFLAGS} --get ${_kind}
        OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(_flags UNIX_COMMAND "${_flags}")
      # The build type's own levels; the file prefix map dpkg-buildflags
      # takes from the folder it runs in.
      list(FILTER _flags EXCLUDE REGEX "^(-g[0-9]*|-O.*|-ffile-prefix-map=.*)$")
      if(_kind STREQUAL "LDFLAGS")
        add_link_options(${_flags})
      else()
        add_compile_options(${_flags})
      endif()
      set(MIREKA_HARDENING_${_kind} "${_flags}")
    endforeach()
    message(STATUS "Debian hardening flags: ${MIREKA_HARDENING_CPPFLAGS} ${MIREKA_HARDENING_CXXFLAGS} ${MIREKA_HARDENING_LDFLAGS}")
  endif()
endif()
