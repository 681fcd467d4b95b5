# The Debian package of what Install.cmake installs: `cpack -G DEB` in the build folder writes
# elastic-pendulum_<version>_<arch>.deb. Its Depends come from the libraries the program links
# (dpkg-shlibdeps, which needs dpkg-dev and file), so that apt brings in Qt.
set(CPACK_PACKAGE_NAME elastic-pendulum)
# The long description in lines short enough for apt to show unwrapped.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A bob hangs on a rope that stretches like a spring and goes slack when the bob"
  "comes nearer to the pivot than the rope's length. Type the rope length, the"
  "start angle, the mass and the stiffness, press RUN and watch the bob swing"
  "while a graph plots its velocity and acceleration against time; read the"
  "period and the largest values, and save the graph as a bitmap.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Elastic Pendulum developers")
# The package is made here, with the program, so Debian counts it as native: its version is the program's,
# and its changes are listed in changelog.gz, made from the version and its release date. The maintainer has
# no mail address yet; the changelog's trailer leaves it empty.
execute_process(COMMAND date --utc --rfc-email --date=${PENDULUM_RELEASE_DATE}
                OUTPUT_VARIABLE PENDULUM_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
install_compressed(changelog ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its X11 platform plugin at run time, where dpkg-shlibdeps cannot see it, and Qt's own package only
# recommends it. The fonts keep the captions inside their boxes and the diagram's letters as drawn.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
