# The online table's Debian package, die-zepo-server, beside the game's: the
# server and its verifier in a folder of their own with the game's DATA
# beside them (where the verifier looks first), the browser page it serves,
# the systemd service with its config file, the maintainer scripts, the
# nginx configuration as an example and the manual page. Its files are left
# out of a plain cmake --install, which installs the game for a desktop.
set(ZEPO_SERVER_WEB_PAGE "" CACHE PATH
    "The browser version's page (build-web/web) for the server's package; empty: none")

set(ZEPO_SERVER_LIBDIR ${CMAKE_INSTALL_LIBDIR}/die-zepo-server)
set(ZEPO_SERVER_PACKAGING ${PROJECT_SOURCE_DIR}/data/server)
install(TARGETS die-zepo-server die-zepo-verify RUNTIME DESTINATION ${ZEPO_SERVER_LIBDIR}
        COMPONENT server EXCLUDE_FROM_ALL)
if(ZEPO_DATA_FILES)
  install(FILES ${ZEPO_DATA_FILES} DESTINATION ${ZEPO_SERVER_LIBDIR}/DATA
          COMPONENT server EXCLUDE_FROM_ALL)
else()
  install(DIRECTORY ${PROJECT_BINARY_DIR}/DATA/ DESTINATION ${ZEPO_SERVER_LIBDIR}/DATA
          COMPONENT server EXCLUDE_FROM_ALL)
endif()
# /usr/sbin/die-zepo-server, the command an administrator types.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/server-package)
file(CREATE_LINK ../lib/die-zepo-server/die-zepo-server
     ${PROJECT_BINARY_DIR}/server-package/die-zepo-server SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/server-package/die-zepo-server DESTINATION ${CMAKE_INSTALL_SBINDIR}
        COMPONENT server EXCLUDE_FROM_ALL)
if(ZEPO_SERVER_WEB_PAGE)
  install(DIRECTORY ${ZEPO_SERVER_WEB_PAGE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/die-zepo-server/web
          COMPONENT server EXCLUDE_FROM_ALL)
endif()
install(FILES ${ZEPO_SERVER_PACKAGING}/die-zepo-server.service DESTINATION /lib/systemd/system
        COMPONENT server EXCLUDE_FROM_ALL)
install(FILES ${ZEPO_SERVER_PACKAGING}/die-zepo-server.conf DESTINATION /etc/die-zepo-server
        COMPONENT server EXCLUDE_FROM_ALL)
install(FILES ${ZEPO_SERVER_PACKAGING}/nginx-site.conf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/die-zepo-server/examples
        COMPONENT server EXCLUDE_FROM_ALL)

zepo_compressed_docs(zepo_server_docs ${PROJECT_BINARY_DIR}/server-package docs/die-zepo-server.8
                     data/server/changelog)
install(FILES ${PROJECT_BINARY_DIR}/server-package/die-zepo-server.8.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/server-package/changelog.gz data/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/die-zepo-server COMPONENT server EXCLUDE_FROM_ALL)

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME die-zepo-server)
set(CPACK_DEBIAN_SERVER_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION games)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser, init-system-helpers (>= 1.52)")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "nginx, postgresql")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${ZEPO_SERVER_PACKAGING}/conffiles ${ZEPO_SERVER_PACKAGING}/postinst
    ${ZEPO_SERVER_PACKAGING}/prerm ${ZEPO_SERVER_PACKAGING}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_SERVER_DESCRIPTION
  "online highscore table for Die Zepo that replays every ride
The server of the online highscore table of the arcade game Die Zepo. A
ride is submitted as its recording; the server replays it with the game
itself, in a process of its own with limits on time and memory, and lists
the score the replay gave, so no claimed score is ever believed. It serves
the browser version of the game as its page.
.
It runs as a systemd service under a system user of its own, sandboxed,
on 127.0.0.1, with its rides in SQLite or PostgreSQL; nginx in front
answers over HTTPS. Moderation and backups are commands of the server.")
