# The manual page of ordvik-lex, made from its own help, and the Debian package:
#   cmake --build build --target package    (or: cd build && cpack -G DEB)
# gives build/ordvik_<version>_<arch>.deb, which installs under /usr.

find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(ORDVIK_MANPAGE ${CMAKE_BINARY_DIR}/ordvik-lex.1.gz)
  add_custom_command(
    OUTPUT ${ORDVIK_MANPAGE}
    COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/make-manpage $<TARGET_FILE:ordvik-lex> ${PROJECT_VERSION}
            > ${CMAKE_BINARY_DIR}/ordvik-lex.1
    COMMAND ${GZIP_PROGRAM} -9nf ${CMAKE_BINARY_DIR}/ordvik-lex.1
    DEPENDS ordvik-lex ${CMAKE_SOURCE_DIR}/scripts/make-manpage
    COMMENT "Manualsidan ordvik-lex.1 ur programmets hjälp"
    VERBATIM)
  add_custom_target(ordvik_manpage ALL DEPENDS ${ORDVIK_MANPAGE})
  install(FILES ${ORDVIK_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME ordvik)
set(CPACK_PACKAGE_VENDOR Ordvik)
set(CPACK_PACKAGE_CONTACT "Ordvik <ordvik@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "word processor for writing and reading a foreign language with bilingual lexicons")
set(CPACK_PACKAGE_DESCRIPTION
    "Type two commas and a word to see three translations; a digit puts the chosen one into the text.
Select a word to see what it means. Lexicons are built at first start from the FreeDict
dictionaries; on-screen keyboards for Cyrillic, Greek and Chinese (Wubi), lexicon tools, sounds,
pictures and web links per headword, spelled speech and hex tools. Captions are Swedish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link are found by dpkg-shlibdeps; what they start or read at
# run time is named here: the media player's GStreamer plugins, the speech program, the dictionaries
# and the Wubi table the first start builds lexicons from, Qt's Swedish dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, hunspell-sv, hunspell-en-us, hunspell-ru, hunspell-el, libqt6multimedia6, gstreamer1.0-plugins-good, gstreamer1.0-plugins-base, espeak-ng, dict-freedict-swe-eng, dict-freedict-eng-swe, dict-freedict-swe-rus, dict-freedict-swe-ell, dict-freedict-ell-swe, dict-freedict-swe-jpn, rime-data-wubi, fonts-wqy-microhei, fonts-hanazono, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
