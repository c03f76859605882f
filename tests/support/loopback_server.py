#!/usr/bin/python3
"""Loopback test server: http|ftp <folder> <port> <user> <password>, or raw <folder> <port> close|stall|drip.

Prints "LISTENING <port>" once it accepts connections and runs until terminated; when the port cannot be
bound it prints "BIND_FAILED <errno>" and ends.

The raw server answers every connection with the bytes of <folder>/reply.bin after reading the request (up
to its empty line), then closes the connection or keeps it open without sending more (stall, for at most
30 s); drip sends the reply one byte every half second before it closes. The request bytes of connection n are stored as <folder>/request-<n>.bin before the reply goes out.
"""
import itertools
import os
import signal
import socket
import sys
import threading
import time


STALL_SECONDS = 30
DRIP_SECONDS = 0.5


def serve_http(folder, port):
    # Imported here: the raw server starts for nearly every case of some tests and needs neither.
    import functools
    import http.server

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


def serve_raw(folder, port, ending):
    with open(os.path.join(folder, "reply.bin"), "rb") as file:
        reply = file.read()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(16)
    announce(listener.getsockname()[1])
    for number in itertools.count(1):
        connection, _ = listener.accept()
        threading.Thread(target=answer_raw, args=(connection, number, folder, reply, ending), daemon=True).start()


def answer_raw(connection, number, folder, reply, ending):
    # A client that never finishes its request is answered after a while all the same.
    connection.settimeout(5)
    request = b""
    try:
        while b"\r\n\r\n" not in request:
            chunk = connection.recv(4096)
            if not chunk:
                break
            request += chunk
    except OSError:
        pass
    record = os.path.join(folder, "request-%d.bin" % number)
    with open(record + ".part", "wb") as file:
        file.write(request)
    os.replace(record + ".part", record)
    try:
        if ending == "drip":
            for byte in reply:
                connection.sendall(bytes([byte]))
                time.sleep(DRIP_SECONDS)
        else:
            connection.sendall(reply)
        if ending == "stall":
            # Bounded, so that a client that waits for ever fails its test instead of hanging it.
            connection.settimeout(STALL_SECONDS)
            while connection.recv(4096):
                pass
        connection.shutdown(socket.SHUT_WR)
    except OSError:
        pass
    connection.close()


listening = False


def announce(port):
    global listening
    listening = True
    print("LISTENING %d" % port, flush=True)


def main():
    signal.signal(signal.SIGTERM, lambda *args: sys.exit(0))
    protocol, folder, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    try:
        if protocol == "raw":
            serve_raw(folder, port, sys.argv[4] if len(sys.argv) > 4 else "close")
        elif protocol == "http":
            serve_http(folder, port)
        else:
            user = sys.argv[4] if len(sys.argv) > 4 else ""
            password = sys.argv[5] if len(sys.argv) > 5 else ""
            serve_ftp(folder, port, user, password)
    except OSError as error:
        if listening:
            raise
        print("BIND_FAILED %d" % (error.errno or 0), flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
