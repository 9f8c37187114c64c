#!/usr/bin/env python3
# Serves a folder over HTTPS on 127.0.0.1 for the tests and for scripts/demo-site.
# Arguments: ROOT CERT KEY ANSWERS_JSON REQUEST_LOG LIFETIME_SECONDS [PORT]
# Paths listed in ANSWERS_JSON ({"/path": {"status": 404, "length": 2000, "location": ""}})
# get a made-up answer instead of the file; its member "handshake_delay" (seconds) keeps every
# new connection waiting that long, silent, before the TLS handshake. Prints "PORT n" once it
# listens; ends when its input closes (the program that started it is gone) or after LIFETIME_SECONDS.
import http.server, json, os, ssl, sys, threading, time, urllib.parse

root, cert, key, answers_file, log_file, lifetime = sys.argv[1:7]
port = int(sys.argv[7]) if len(sys.argv) > 7 else 0

def read_answers():
    try:
        with open(answers_file, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}

class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        with open(log_file, "a", encoding="utf-8") as log:
            log.write(path + "\n")
        made = read_answers().get(path)
        if made is None:
            return super().do_GET()
        body = b"x" * made["length"]
        self.send_response(made["status"])
        if made.get("location"):
            self.send_header("Location", made["location"])
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)

class Server(http.server.ThreadingHTTPServer):
    # The handshake runs in the connection's own thread, so that a slow or failing one holds up
    # no other connection.
    def finish_request(self, request, client_address):
        delay = read_answers().get("handshake_delay", 0)
        if delay:
            time.sleep(float(delay))
        try:
            tls = context.wrap_socket(request, server_side=True)
        except OSError:
            return
        try:
            self.RequestHandlerClass(tls, client_address, self)
        finally:
            tls.close()

server = Server(("127.0.0.1", port), Handler)
print("PORT", server.server_address[1], flush=True)

def end_with_parent():
    sys.stdin.read()
    os._exit(0)

threading.Thread(target=end_with_parent, daemon=True).start()
threading.Timer(float(lifetime), lambda: os._exit(0)).start()
server.serve_forever()
