/*
 * Sets address reuse and the longer queue on a socket, without reporting whether either call
 * succeeded.
 */
#include "server/listen_backlog.h"

#include <sys/socket.h>

void ReuseAddress(int socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

void LengthenListenQueue(int socket) { listen(socket, kListenBacklog); }
