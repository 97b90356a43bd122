#!/usr/bin/env python3
"""A loopback HTTP(S) server for the library download tests.

Binds 127.0.0.1 on an ephemeral port, prints "PORT <n>" on stdout and serves
until its stdin closes or its lifetime ends. Every response loop is bounded.

Routes (the last path segment is the file name the client derives):
  /files/<name>               200, body "LIB:" + <name as sent>
  /one/<name>                 200, body "X"
  /empty/<name>               200, empty body
  /json/<name>                200, a JSON error object
  /text404/<name>             200, body "404 Not Found"
  /status/<code>/<name>       <code>, an HTML page ("404 Not Found" text for 404)
  /redirect/<n>/<name>        n redirects in a row, then /files/<name>
  /loop/<name>                302 to itself
  /to/<scheme>/<name>         302 to <scheme>://127.0.0.1/<name> (file: file:///etc/passwd)
  /away/<name>?to=<url>       302 to <url>
  /slow/<name>                200, one byte every 0.1 s (at most 600)
  /drip/<name>                200, no length, 100 bytes every 0.025 s (4000 a second) for at most 40 s
  /stall/<name>               200, no length, 2000 bytes at once, then nothing for 20 s
  /endless/<name>             200, no length, 64 KiB blocks until the client leaves (at most 1 GiB)
  /big/<name>                 200, Content-Length of 100 MiB, then 64 KiB blocks as /endless
  /part/<guid>/<name>         200, a library part file of the simulated host: an object part with that main GUID
  /hits                       the number of requests served before this one, as text
Asked as a proxy (an absolute http URL in the request line), it serves that URL's path.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse

LIFETIME_SECONDS = 120
BLOCK = b"L" * 65536
hits = 0
hits_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"  # bodies end with the connection

    def log_message(self, *args):
        pass

    def send_body(self, code, body, content_type="application/octet-stream"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def stream(self, blocks, pause, block):
        try:
            for _ in range(blocks):
                self.wfile.write(block)
                self.wfile.flush()
                if pause:
                    time.sleep(pause)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass

    def do_GET(self):
        global hits
        with hits_lock:
            hits += 1
            served = hits
        path = self.path
        if path.startswith("http://"):  # asked as a proxy: the path of the absolute URL
            path = "/" + path.split("/", 3)[3] if path.count("/") >= 3 else "/"
        path = path.split("?", 1)[0].split("#", 1)[0]
        parts = path.split("/")[1:]
        route = parts[0] if parts else ""
        name = parts[-1] if parts else ""
        if route == "files":
            self.send_body(200, b"LIB:" + name.encode("latin-1"))
        elif route == "part" and len(parts) >= 3:
            body = "TOLVANE-LIBPART 1\ntype\t3\nname\t%s\nmain\t%s\n" % (urllib.parse.unquote(name), parts[1])
            self.send_body(200, body.encode("utf-8"))
        elif route == "one":
            self.send_body(200, b"X")
        elif route == "empty":
            self.send_body(200, b"")
        elif route == "json":
            self.send_body(200, b'{"error":"unknown library part"}', "application/json")
        elif route == "text404":
            self.send_body(200, b"404 Not Found", "text/plain")
        elif route == "status" and len(parts) >= 3:
            code = int(parts[1])
            body = b"404 Not Found" if code == 404 else b"<html><body>Server error %d</body></html>" % code
            self.send_body(code, body, "text/html")
        elif route == "redirect" and len(parts) >= 3:
            left = int(parts[1])
            rest = "/".join(parts[2:])
            self.redirect("/redirect/%d/%s" % (left - 1, rest) if left > 1 else "/files/" + rest)
        elif route == "loop":
            self.redirect(path)
        elif route == "to" and len(parts) >= 3:
            scheme = parts[1]
            self.redirect("file:///etc/passwd" if scheme == "file" else "%s://127.0.0.1/%s" % (scheme, name))
        elif route == "away":
            query = urllib.parse.urlsplit(self.path).query
            self.redirect(urllib.parse.parse_qs(query).get("to", ["/"])[0])
        elif route == "slow":
            self.send_response(200)
            self.end_headers()
            self.stream(600, 0.1, b"s")
        elif route == "drip":
            self.send_response(200)
            self.end_headers()
            self.stream(1600, 0.025, b"d" * 100)
        elif route == "stall":
            self.send_response(200)
            self.end_headers()
            self.stream(1, 20, b"t" * 2000)
        elif route in ("endless", "big"):
            self.send_response(200)
            if route == "big":
                self.send_header("Content-Length", str(100 * 1024 * 1024))
            self.end_headers()
            self.stream(16384, 0, BLOCK)
        elif route == "hits":
            self.send_body(200, str(served - 1).encode(), "text/plain")
        else:
            self.send_body(400, b"<html>unknown route</html>", "text/html")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    sys.stdout.write("PORT %d\n" % server.server_address[1])
    sys.stdout.flush()
    threading.Thread(target=server.serve_forever, daemon=True).start()

    def watch_stdin():
        sys.stdin.read()  # returns when the test closes its end or goes away
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    time.sleep(LIFETIME_SECONDS)
    os._exit(0)


if __name__ == "__main__":
    main()
