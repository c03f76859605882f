#!/usr/bin/python3
"""Loopback test server: http|ftp <folder> <port> <user> <password> [<ftp rights> [<fault> <upload>]], raw <folder> <port> close|stall|drip,
ftp-listing <folder> <port> whole|drip, or oauth <folder> <port> <key> <secret> <dropbox folder>
grant|refuse-access|unavailable.

Prints "LISTENING <port>" once it accepts connections and runs until terminated; when the port cannot be
bound it prints "BIND_FAILED <errno>" and ends.

An ftp server with a fault fails the uploads from the <upload>-th on (counted over all connections): full-552
answers the upload command with 552, full-452 takes the data and answers 452 as a server with a full disk does,
break keeps half of the first data it receives and closes the data and control connections without an answer.

The raw server answers every connection with the bytes of <folder>/reply.bin after reading the request (up
to its empty line), then closes the connection or keeps it open without sending more (stall, for at most
30 s); drip sends the reply one byte every half second before it closes. The request bytes of connection n are stored as <folder>/request-<n>.bin before the reply goes out.

The ftp-listing server is an FTP server of its own that takes any login and answers every folder listing with
the bytes of <folder>/listing.txt over a passive data connection: whole, or with drip one line every half second.

The oauth server plays the OAuth 1.0 service of Dropbox's API version 1 for a PLAINTEXT client with the given
consumer key and secret: POST /1/oauth/request_token and POST /1/oauth/access_token. It checks the decoded
Authorization parameters as the service does and answers 401 to the first that fails; granting an access token
for the request token it issued last, it creates <dropbox folder>/Apps/Ostrana. refuse-access answers 401 to
the access token (the user did not allow access), unavailable answers 503 to the request token. Each request
is logged as one JSON line in <folder>/oauth.log (method, path, status, the failed check or "", the token
issued) before its answer goes out.
"""
import itertools
import json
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


def faulty_ftp_handler(fault, failing_upload):
    from pyftpdlib.handlers import DTPHandler, FTPHandler

    uploads = itertools.count(1)

    class FaultyDTPHandler(DTPHandler):
        def handle_read(self):
            if self.cmd_channel.fault != "break":
                return DTPHandler.handle_read(self)
            chunk = self.recv(self.ac_in_buffer_size)
            self.file_obj.write(chunk[:len(chunk) // 2])
            self.cmd_channel.fault = None
            self.cmd_channel.close()

        handle_read_event = handle_read

        def handle_close(self):
            if self.cmd_channel.fault != "full-452" or self._closed:
                return DTPHandler.handle_close(self)
            self.cmd_channel.fault = None
            self._resp = ("452 Insufficient storage space.", lambda *args: None)
            self.close()

    class FaultyFTPHandler(FTPHandler):
        fault = None
        dtp_handler = FaultyDTPHandler

        def ftp_STOR(self, file, mode="w"):
            self.fault = fault if next(uploads) >= failing_upload else None
            if self.fault == "full-552":
                self.respond("552 Exceeded storage allocation.")
                return None
            return FTPHandler.ftp_STOR(self, file, mode)

    return FaultyFTPHandler


def serve_ftp(folder, port, user, password, perm, fault=None, failing_upload=0):
    import logging
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    logging.getLogger("pyftpdlib").setLevel(logging.ERROR)
    authorizer = DummyAuthorizer()
    if user:
        authorizer.add_user(user, password, folder, perm=perm)
    else:
        authorizer.add_anonymous(folder, perm=perm)
    handler = faulty_ftp_handler(fault, failing_upload) if fault else FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", port), handler)
    announce(server.socket.getsockname()[1])
    server.serve_forever()


def serve_connections(port, answer):
    """Accepts connections on 127.0.0.1 and answers each on a thread of its own: answer(connection, number)."""
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(16)
    announce(listener.getsockname()[1])
    for number in itertools.count(1):
        connection, _ = listener.accept()
        threading.Thread(target=answer, args=(connection, number), daemon=True).start()


def serve_raw(folder, port, ending):
    with open(os.path.join(folder, "reply.bin"), "rb") as file:
        reply = file.read()
    serve_connections(port, lambda connection, number: answer_raw(connection, number, folder, reply, ending))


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


def serve_ftp_listing(folder, port, pace):
    with open(os.path.join(folder, "listing.txt"), "rb") as file:
        listing = file.read()
    serve_connections(port, lambda connection, number: answer_ftp_listing(connection, listing, pace))


def answer_ftp_listing(connection, listing, pace):
    def reply(text):
        connection.sendall((text + "\r\n").encode())

    data_listener = None
    try:
        reply("220 Listing server ready")
        for raw in connection.makefile("rb"):
            command, _, argument = raw.decode("utf-8", "replace").strip().partition(" ")
            command = command.upper()
            if command == "USER":
                reply("331 Password please")
            elif command == "PASS":
                reply("230 Logged in")
            elif command == "PWD":
                reply('257 "/" is the current folder')
            elif command in ("TYPE", "NOOP", "CWD"):
                reply("200 OK")
            elif command in ("EPSV", "PASV"):
                data_listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                data_listener.bind(("127.0.0.1", 0))
                data_listener.listen(1)
                data_port = data_listener.getsockname()[1]
                if command == "EPSV":
                    reply("229 Entering Extended Passive Mode (|||%d|)" % data_port)
                else:
                    reply("227 Entering Passive Mode (127,0,0,1,%d,%d)" % (data_port // 256, data_port % 256))
            elif command in ("LIST", "NLST") and data_listener:
                reply("150 Here comes the listing")
                data, _ = data_listener.accept()
                data_listener.close()
                data_listener = None
                try:
                    if pace == "drip":
                        for line in listing.splitlines(keepends=True):
                            data.sendall(line)
                            time.sleep(DRIP_SECONDS)
                    else:
                        data.sendall(listing)
                finally:
                    data.close()
                reply("226 Listing sent")
            elif command == "QUIT":
                reply("221 Bye")
                break
            else:
                reply("502 Not implemented")
    except OSError:
        pass
    connection.close()


class OAuthService:
    def __init__(self, folder, key, secret, dropbox, behaviour):
        self.log_path = os.path.join(folder, "oauth.log")
        self.key, self.secret, self.dropbox, self.behaviour = key, secret, dropbox, behaviour
        self.lock = threading.Lock()
        self.nonces = set()
        self.request_token = None

    def answer(self, method, path, header):
        """(status, body, issued token) of one request."""
        import secrets
        if method != "POST":
            return 405, {"error": "Use POST"}, ""
        if path not in ("/1/oauth/request_token", "/1/oauth/access_token"):
            return 404, {"error": "Not found"}, ""
        access = path.endswith("access_token")
        if not access and self.behaviour == "unavailable":
            return 503, {"error": "Service temporarily unavailable"}, ""
        problem = self.check(header, access)
        if problem:
            return 401, {"error": "Unauthorized: " + problem}, ""
        if access and self.behaviour == "refuse-access":
            return 401, {"error": "Request token has not been properly authorized"}, ""
        token, token_secret = secrets.token_hex(8), secrets.token_hex(8)
        if access:
            os.makedirs(os.path.join(self.dropbox, "Apps", "Ostrana"), exist_ok=True)
            self.request_token = None
            body = "oauth_token_secret=%s&oauth_token=%s&uid=4711" % (token_secret, token)
        else:
            self.request_token = (token, token_secret)
            body = "oauth_token_secret=%s&oauth_token=%s" % (token_secret, token)
        return 200, body, token

    def check(self, header, access):
        """The name of the first check the Authorization header fails, or ""."""
        from urllib.parse import quote, unquote
        if not header.startswith("OAuth "):
            return "scheme"
        parameters = {}
        for field in header[len("OAuth "):].split(","):
            name, _, value = field.strip().partition("=")
            if len(value) < 2 or not value.startswith('"') or not value.endswith('"'):
                return "syntax"
            parameters[unquote(name)] = unquote(value[1:-1])
        if parameters.get("oauth_version") != "1.0":
            return "oauth_version"
        if parameters.get("oauth_consumer_key") != self.key:
            return "oauth_consumer_key"
        if parameters.get("oauth_signature_method") != "PLAINTEXT":
            return "oauth_signature_method"
        token_secret = ""
        if access:
            if self.request_token is None or parameters.get("oauth_token") != self.request_token[0]:
                return "oauth_token"
            token_secret = self.request_token[1]
        elif "oauth_token" in parameters:
            return "oauth_token"
        if parameters.get("oauth_signature") != quote(self.secret, safe="~") + "&" + quote(token_secret, safe="~"):
            return "oauth_signature"
        nonce = parameters.get("oauth_nonce", "")
        if not nonce or nonce in self.nonces:
            return "oauth_nonce"
        self.nonces.add(nonce)
        timestamp = parameters.get("oauth_timestamp", "")
        if not timestamp.isdigit() or abs(int(timestamp) - time.time()) > 300:
            return "oauth_timestamp"
        return ""

    def handle(self, method, path, header):
        with self.lock:
            status, body, issued = self.answer(method, path, header)
            problem = body["error"] if status == 401 else ""
            with open(self.log_path, "a") as log:
                log.write(json.dumps({"method": method, "path": path, "status": status,
                                      "problem": problem, "issued": issued}) + "\n")
        if isinstance(body, dict):
            return status, "application/json", json.dumps(body).encode()
        return status, "text/plain", body.encode()


def serve_oauth(folder, port, key, secret, dropbox, behaviour):
    import http.server

    service = OAuthService(folder, key, secret, dropbox, behaviour)

    class Handler(http.server.BaseHTTPRequestHandler):
        def answer(self):
            length = int(self.headers.get("Content-Length") or 0)
            self.rfile.read(length)
            status, kind, body = service.handle(self.command, self.path, self.headers.get("Authorization", ""))
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        do_GET = do_POST = do_PUT = answer

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    announce(server.server_address[1])
    server.serve_forever()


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
        elif protocol == "ftp-listing":
            serve_ftp_listing(folder, port, sys.argv[4] if len(sys.argv) > 4 else "whole")
        elif protocol == "oauth":
            serve_oauth(folder, port, *sys.argv[4:8])
        elif protocol == "http":
            serve_http(folder, port)
        else:
            user = sys.argv[4] if len(sys.argv) > 4 else ""
            password = sys.argv[5] if len(sys.argv) > 5 else ""
            perm = sys.argv[6] if len(sys.argv) > 6 else "elradfmwMT"
            fault = sys.argv[7] if len(sys.argv) > 8 else None
            serve_ftp(folder, port, user, password, perm, fault, int(sys.argv[8]) if fault else 0)
    except OSError as error:
        if listening:
            raise
        print("BIND_FAILED %d" % (error.errno or 0), flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
