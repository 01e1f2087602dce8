# The Debian package, made from the installed tree by CPack:
#   cpack -G DEB        (in the build folder)
# Shared libraries are found by dpkg-shlibdeps; what the program opens at run
# time (FluidSynth and SDL2, by their sonames; fonts, the General MIDI sound font, the
# voices and the reading dictionaries, by path) is named here.

set(CPACK_PACKAGE_NAME mireka)
set(CPACK_PACKAGE_VENDOR "Mireka developers")
set(CPACK_PACKAGE_CONTACT "Mireka developers <mireka-devel@lists.mireka.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese route bus fare display board simulator")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary first and indents these lines itself.
set(CPACK_PACKAGE_DESCRIPTION
"Mireka simulates the fare display board of a Japanese route bus and the
driver's control panel that operates it. The board shows, for the stop
being approached, the fare of each of the 30 numbered tickets in
seven-segment cells and the stop name on a dot-matrix display; the panel
sets a route and start section and steps stop by stop, with sounds,
spoken announcements and a ticket preview.

hy3tool checks fare data files, converts them to and from CSV and imports
routes from GTFS-JP feeds; tptool checks broadcast data files and shows
how their announcements are read.")
# The sound output, the sound file decoder, the MIDI synthesiser, the speech engine and the word
# reader are opened at run time (dlopen),
# where dpkg-shlibdeps cannot see them: their libraries are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libfluidsynth3, libsdl2-2.0-0, libsndfile1, fonts-dseg, fonts-ipafont-gothic, fonts-ipafont-mincho, timgm6mb-soundfont | fluid-soundfont-gm, libespeak-ng1, espeak-ng-data, libmecab2, mecab-ipadic-utf8")
# The options dialog opens the data folders in the desktop's file browser
# through xdg-open; without it only those buttons fail, and say so.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
