#!/usr/bin/python3
"""Loopback test server: http|ftp <folder> <port> <user> <password>.

Prints "LISTENING <port>" once it accepts connections and runs until terminated.
"""
import functools
import http.server
import signal
import sys


def serve_http(folder, port):
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    handler.log_message = lambda *args: None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    announce(server.server_address[1])
    server.serve_forever()


def serve_ftp(folder, port, user, password):
    import logging
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    logging.getLogger("pyftpdlib").setLevel(logging.ERROR)
    authorizer = DummyAuthorizer()
    if user:
        authorizer.add_user(user, password, folder, perm="elradfmwMT")
    else:
        authorizer.add_anonymous(folder, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", port), handler)
    announce(server.socket.getsockname()[1])
    server.serve_forever()


def announce(port):
    print("LISTENING %d" % port, flush=True)


def main():
    signal.signal(signal.SIGTERM, lambda *args: sys.exit(0))
    protocol, folder, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    user = sys.argv[4] if len(sys.argv) > 4 else ""
    password = sys.argv[5] if len(sys.argv) > 5 else ""
    if protocol == "http":
        serve_http(folder, port)
    else:
        serve_ftp(folder, port, user, password)


if __name__ == "__main__":
    main()
