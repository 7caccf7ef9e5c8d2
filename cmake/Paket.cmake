# The Debian package, written by CPack from the install rules (scripts/package.sh builds it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zyvsoft)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(ZYV_MAINTAINER "ZYVsoft developers <zyvsoft@example.org>"
    CACHE STRING "The package's maintainer, name and mail address")
set(CPACK_PACKAGE_CONTACT "${ZYV_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link come from dpkg-shlibdeps; the font every picture is drawn with
# and the player of audio notes are not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sox")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "viewer and settings editor of the ZYV low-frequency field analyser
ZYVsoft is the desktop companion of the ZYV handheld analyser of
low-frequency magnetic and electric fields.
.
The viewer (ZYVsee) opens the meter's long-term logs and shows every channel
as a curve over time in front of the assessment bands of its unit, with its
statistics, histogram, edges, comments and audio notes. It converts units,
sums channels, exports pictures, value tables and KML, and shows multi-point
measurements as colour maps.
.
The settings editor (ZYVset) writes CONFIG.ZYV for the meter's memory card
and keeps named presets. zyvtool does the same work from the command line.")
include(CPack)
