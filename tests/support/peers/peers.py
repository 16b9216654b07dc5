#!/usr/bin/python3
"""Network peers for the tests, each a real protocol server on 127.0.0.1.

    peers.py KIND --dir FOLDER [options]

KIND is smtp (aiosmtpd), dns (dnslib), ftp (pyftpdlib), sftp (asyncssh: password login,
files below FOLDER/root, the host key a test made with ssh-keygen), https (a fake of an OAuth 2
authorisation server, its authorisation and token endpoints, and a SOAP mail service on
http.server), payment (a fake of the online-payment service on http.server, plain or,
with --cert and --key, over TLS) portal (a fake of the reporting portal's three SOAP
services over TLS), htng (an HTNG-style SOAP service on plain HTTP: it records each
envelope and answers with one), direct (a fake of the suite's channel service on plain HTTP,
its answers per operation set by the test) or reporting (a fake of the statistics office's
reporting service over TLS: success, a fault with a given code, or a closed connection) or hostel (a
fake of the hostel association's integration service over TLS). The peer binds a free port, prints
"PORT <n>" on its first line and serves until its standard input closes, so it never
outlives the test that started it. What it receives is written below FOLDER for the test
to read.
"""
import argparse
import asyncio
import base64
import hashlib
import json
import os
import re
import secrets
import socket
import ssl
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

# The socket server's backlog of 5 drops connections when a test's threads call at once (the
# channel service takes 21 together); a dropped one is retried only after a second or more.
ThreadingHTTPServer.request_queue_size = 128


def announce(port):
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()


def wait_for_stdin_close():
    try:
        while sys.stdin.buffer.read(1024):
            pass
    except Exception:
        pass


def append_line(path, line):
    with open(path, "a", encoding="utf-8") as f:
        f.write(line + "\n")
        f.flush()


def server_context(args):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(args.cert, args.key)
    return ctx


# --- SMTP ------------------------------------------------------------------------------
def run_smtp(args):
    from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

    commands = os.path.join(args.dir, "commands.log")
    counter = {"n": 0}

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            counter["n"] += 1
            base = os.path.join(args.dir, "mail-%d" % counter["n"])
            with open(base + ".eml", "wb") as f:
                f.write(envelope.original_content or envelope.content)
            with open(base + ".json", "w", encoding="utf-8") as f:
                login = session.auth_data
                json.dump({"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                           "login": login.decode() if isinstance(login, bytes) else "",
                           "tls": server.transport.get_extra_info("ssl_object") is not None}, f)
            return "250 OK"

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and \
            auth_data.login.decode() == args.user and auth_data.password.decode() == args.password
        append_line(commands, "AUTH-RESULT %s %s" % (mechanism, "ok" if ok else "denied"))
        return AuthResult(success=ok, handled=False, auth_data=auth_data.login if ok else None)

    class RecordingSMTP(SMTP):
        async def smtp_EHLO(self, arg):
            append_line(commands, "EHLO")
            return await super().smtp_EHLO(arg)

        async def smtp_HELO(self, arg):
            append_line(commands, "HELO")
            return await super().smtp_HELO(arg)

        async def smtp_STARTTLS(self, arg):
            append_line(commands, "STARTTLS")
            return await super().smtp_STARTTLS(arg)

        async def smtp_AUTH(self, arg):
            append_line(commands, "AUTH " + (arg or "").split(" ")[0])
            return await super().smtp_AUTH(arg)

    ctx = server_context(args) if args.tls != "none" else None

    def factory():
        kwargs = dict(hostname="peer.test", auth_require_tls=args.auth_require_tls == "yes",
                      auth_required=bool(args.user))
        if args.user:
            kwargs["authenticator"] = authenticator
        if args.tls == "starttls":
            kwargs["tls_context"] = ctx
        return RecordingSMTP(Handler(), **kwargs)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        factory, host="127.0.0.1", port=0, ssl=ctx if args.tls == "implicit" else None))
    announce(server.sockets[0].getsockname()[1])

    def stop_when_stdin_closes():
        wait_for_stdin_close()
        loop.call_soon_threadsafe(loop.stop)

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    loop.run_forever()
    server.close()


# --- DNS -------------------------------------------------------------------------------
def run_dns(args):
    from dnslib import RR, QTYPE, RCODE, MX
    from dnslib.server import DNSServer, BaseResolver, DNSLogger

    queries = os.path.join(args.dir, "queries.log")
    zones = {}
    for entry in args.mx or []:
        domain, exchange = entry.split("=", 1)
        zones.setdefault(domain.lower().rstrip("."), []).append(exchange)
    known = set(zones) | set(d.lower().rstrip(".") for d in args.known or [])

    class Resolver(BaseResolver):
        def resolve(self, request, handler):
            name = str(request.q.qname).rstrip(".").lower()
            append_line(queries, "%s %s" % (name, QTYPE[request.q.qtype]))
            reply = request.reply()
            if name not in known:
                reply.header.rcode = RCODE.NXDOMAIN
            elif request.q.qtype == QTYPE.MX:
                for i, exchange in enumerate(zones.get(name, [])):
                    reply.add_answer(RR(request.q.qname, QTYPE.MX, rdata=MX(exchange, (i + 1) * 10), ttl=60))
            return reply

    if args.silent:
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.bind(("127.0.0.1", 0))
        announce(sock.getsockname()[1])

        def swallow():
            while True:
                try:
                    data, _ = sock.recvfrom(4096)
                    append_line(queries, "silent %d" % len(data))
                except OSError:
                    return

        threading.Thread(target=swallow, daemon=True).start()
        wait_for_stdin_close()
        sock.close()
        return
    server = DNSServer(Resolver(), port=0, address="127.0.0.1", logger=DNSLogger("-request,-reply,-truncated,-error,-recv,-send,-data"))
    server.start_thread()
    announce(server.server.server_address[1])
    wait_for_stdin_close()
    server.stop()


# --- FTP -------------------------------------------------------------------------------
def run_ftp(args):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging

    logging.disable(logging.CRITICAL)
    root = os.path.join(args.dir, "root")
    os.makedirs(root, exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, root, perm=args.perm)
    if args.tls == "explicit":
        from pyftpdlib.handlers import TLS_DTPHandler

        from OpenSSL import SSL

        class DataHandler(TLS_DTPHandler):
            # A client may start the data channel's handshake before it sends STOR; the
            # stock handler closes a channel that is readable before its transfer command.
            def readable(self):
                if self._ssl_accepting:
                    return True
                return super().readable()

            # An upload whose channel ended without the client's TLS close (a reset, a bare
            # end of the connection) may have lost its end: answered 426, as a server that
            # checks its TLS streams does, where the stock handler answers 226.
            def close(self):
                if not self._closed and self.receive and self._resp and self._resp[0].startswith("226"):
                    try:
                        closed_by_client = bool(self.socket.get_shutdown() & SSL.RECEIVED_SHUTDOWN)
                    except Exception:
                        closed_by_client = False
                    if not closed_by_client:
                        self.transfer_finished = False
                        self._resp = ("426 Transfer aborted; the data connection ended without a TLS close.", self._resp[1])
                self.cmd_channel.drop_deferred_transfer()
                return super().close()

            def handle_ssl_established(self):
                super().handle_ssl_established()
                self.cmd_channel.run_deferred_transfer()

            # The stock handler answers a failed handshake with 522: that is the waiting
            # command's answer.
            def handle_failed_ssl_handshake(self):
                self.cmd_channel.forget_deferred_transfer()
                return super().handle_failed_ssl_handshake()

        class Handler(TLS_FTPHandler):
            dtp_handler = DataHandler
            _deferred_transfer = None

            # A transfer command that arrives while the data channel's handshake is still
            # under way waits for its end, as at a server that accepts the data connection's
            # TLS before it answers 125: the client sends the file only after the server has
            # written what the handshake ends with (TLS 1.3 session tickets). Answered
            # earlier, the tickets may reach a client that has already closed the channel,
            # and its reset throws away what the server had not read yet.
            def process_command(self, cmd, *args, **kwargs):
                if cmd in ("STOR", "STOU", "APPE", "RETR", "LIST", "NLST", "MLSD") and \
                        self.data_channel is not None and self.data_channel._ssl_accepting:
                    self._deferred_transfer = (cmd, args, kwargs)
                    return
                super().process_command(cmd, *args, **kwargs)

            def run_deferred_transfer(self):
                if self._deferred_transfer is not None:
                    cmd, args, kwargs = self._deferred_transfer
                    self._deferred_transfer = None
                    self.process_command(cmd, *args, **kwargs)

            def forget_deferred_transfer(self):
                self._deferred_transfer = None

            # The data channel closed before its handshake ended: the waiting command fails.
            def drop_deferred_transfer(self):
                if self._deferred_transfer is not None:
                    self._deferred_transfer = None
                    if not self._closed:
                        self.respond("425 Can't open data connection.")
        Handler.certfile = args.cert
        Handler.keyfile = args.key
        Handler.tls_control_required = True
        Handler.tls_data_required = True
    else:
        class Handler(FTPHandler):
            pass
        DataHandler = Handler.dtp_handler

    class StallingDataHandler(DataHandler):
        # --stall-after: the server stops reading the data channel after so many bytes, as a
        # server that hangs in the middle of a transfer.
        def readable(self):
            if args.stall_after is not None and self.tot_bytes_received >= args.stall_after:
                return False
            return super().readable()

    commands = os.path.join(args.dir, "commands.log")

    class LoggingHandler(Handler):
        dtp_handler = StallingDataHandler

        # Every connection and command as received, in commands.log; PASS with its argument,
        # so that a test sees whether a password reached the server.
        def on_connect(self):
            append_line(commands, "CONNECT")

        def pre_process_command(self, line, cmd, arg):
            append_line(commands, line)
            return super().pre_process_command(line, cmd, arg)
    Handler = LoggingHandler
    Handler.authorizer = authorizer
    Handler.permit_foreign_addresses = False
    Handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), Handler)
    announce(server.socket.getsockname()[1])
    threading.Thread(target=server.serve_forever, kwargs={"timeout": 0.2, "handle_exit": False}, daemon=True).start()
    wait_for_stdin_close()
    server.close_all()


# --- SFTP ------------------------------------------------------------------------------
def run_sftp(args):
    import logging
    import warnings

    warnings.simplefilter("ignore")
    import asyncssh

    logging.disable(logging.CRITICAL)
    root = os.path.join(args.dir, "root")
    os.makedirs(root, exist_ok=True)
    commands = os.path.join(args.dir, "commands.log")
    received = [0]

    class Server(asyncssh.SSHServer):
        def begin_auth(self, username):
            return True

        def password_auth_supported(self):
            return True

        def validate_password(self, username, password):
            ok = username == args.user and password == args.password
            append_line(commands, "LOGIN %s %s" % (username, "ok" if ok else "refused"))
            return ok

    class Files(asyncssh.SFTPServer):
        def __init__(self, chan):
            super().__init__(chan, chroot=root.encode())

        def open(self, path, pflags, attrs):
            append_line(commands, "OPEN %s" % path.decode("utf-8", "replace"))
            return super().open(path, pflags, attrs)

        async def write(self, file_obj, offset, data):
            received[0] += len(data)
            if args.stall_after is not None and received[0] > args.stall_after:
                await asyncio.sleep(3600)
            return super().write(file_obj, offset, data)

    async def start():
        server = await asyncssh.listen("127.0.0.1", 0, server_factory=Server, server_host_keys=[args.host_key],
                                       sftp_factory=Files, allow_scp=False, process_factory=None)
        return server

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(start())
    announce(server.sockets[0].getsockname()[1])
    threading.Thread(target=loop.run_forever, daemon=True).start()
    wait_for_stdin_close()
    loop.call_soon_threadsafe(server.close)


# --- HTTPS: OAuth 2 token endpoint and SOAP mail service ------------------------------------
SOAP_ENVELOPE = """<?xml version="1.0" encoding="utf-8"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
<s:Header><h:ServerVersionInfo MajorVersion="15" MinorVersion="20" MajorBuildNumber="7" MinorBuildNumber="1"
 Version="V2018_01_08" xmlns:h="http://schemas.microsoft.com/exchange/services/2006/types"/></s:Header>
<s:Body>%s</s:Body></s:Envelope>"""
M = 'xmlns:m="http://schemas.microsoft.com/exchange/services/2006/messages"'
T = 'xmlns:t="http://schemas.microsoft.com/exchange/services/2006/types"'


class QuietHandler(BaseHTTPRequestHandler):
    """The request handler of the fake web services: nothing on stderr, one way to answer."""

    def log_message(self, *a):
        pass

    def reply(self, status, content_type, body):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


def soap_answer(operation, fail):
    if operation in fail:
        return SOAP_ENVELOPE % (
            '<m:%sResponse %s %s><m:ResponseMessages><m:%sResponseMessage ResponseClass="Error">'
            '<m:MessageText>The fake refuses %s.</m:MessageText><m:ResponseCode>ErrorInternalServerError</m:ResponseCode>'
            '</m:%sResponseMessage></m:ResponseMessages></m:%sResponse>'
            % (operation, M, T, operation, operation, operation, operation))
    if operation == "CreateItem":
        inner = '<m:Items><t:Message><t:ItemId Id="item-1" ChangeKey="ck-1"/></t:Message></m:Items>'
    elif operation == "CreateAttachment":
        inner = '<m:Attachments><t:FileAttachment><t:AttachmentId Id="att-1" RootItemId="item-1" RootItemChangeKey="ck-2"/></t:FileAttachment></m:Attachments>'
    else:
        inner = ''
    return SOAP_ENVELOPE % (
        '<m:%sResponse %s %s><m:ResponseMessages><m:%sResponseMessage ResponseClass="Success">'
        '<m:ResponseCode>NoError</m:ResponseCode>%s</m:%sResponseMessage></m:ResponseMessages></m:%sResponse>'
        % (operation, M, T, operation, inner, operation, operation))


def run_https(args):

    requests = os.path.join(args.dir, "requests.jsonl")
    fail = set(args.soap_fail or [])
    token = "token-of-the-fake"
    # The codes handed out and not yet traded, with what the authorisation request bound them to.
    codes = {}
    codes_lock = threading.Lock()

    class Handler(QuietHandler):
        def do_GET(self):
            # The authorisation endpoint: the user "signs in" at once and is sent back to the
            # redirect address, the code in its query, a token in its fragment.
            url = urllib.parse.urlsplit(self.path)
            if url.path != "/authorize":
                return self.reply(404, "text/plain", "unknown")
            query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
            append_line(requests, json.dumps({"path": url.path, "query": query}))
            redirect = query.get("redirect_uri", "")
            kind = query.get("response_type", "")
            if not redirect or kind not in ("code", "token"):
                return self.reply(400, "text/plain", "no redirect address or response type")
            if args.authorize_deny:
                answer = {"error": "access_denied", "error_description": "The user declined the sign-in."}
            elif kind == "code":
                code = "code-" + secrets.token_urlsafe(12)
                with codes_lock:
                    codes[code] = query
                answer = {"code": code}
            else:
                answer = {"access_token": token, "token_type": "Bearer", "expires_in": "3600"}
            if "state" in query:
                answer["state"] = query["state"]
            encoded = urllib.parse.urlencode(answer)
            if kind == "code":
                location = redirect + ("&" if "?" in redirect else "?") + encoded
            else:
                location = redirect + "#" + encoded
            self.send_response(302)
            self.send_header("Location", location)
            self.send_header("Content-Length", "0")
            self.end_headers()

        def code_refusal(self, form):
            """Why the code of an authorization_code grant is refused, or None."""
            with codes_lock:
                bound = codes.pop(form.get("code", ""), None)
            if bound is None:
                return "The fake knows no such code."
            if form.get("redirect_uri") != bound.get("redirect_uri") or form.get("client_id") != bound.get("client_id"):
                return "The fake's code was given to another redirect address or client."
            if "code_challenge" in bound:
                verifier = form.get("code_verifier", "").encode("ascii", "replace")
                proof = base64.urlsafe_b64encode(hashlib.sha256(verifier).digest()).rstrip(b"=").decode("ascii")
                if bound.get("code_challenge_method") != "S256" or proof != bound["code_challenge"]:
                    return "The fake's code verifier does not match."
            return None

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8")
            record = {"path": self.path, "authorization": self.headers.get("Authorization", "")}
            if self.path == "/token":
                record["form"] = dict(urllib.parse.parse_qsl(body))
                append_line(requests, json.dumps(record))
                if args.token_refuse:
                    return self.reply(400, "application/json", json.dumps(
                        {"error": "invalid_grant", "error_description": "The fake refuses the sign-in."}))
                if record["form"].get("grant_type") == "authorization_code":
                    refusal = self.code_refusal(record["form"])
                    if refusal:
                        return self.reply(400, "application/json", json.dumps(
                            {"error": "invalid_grant", "error_description": refusal}))
                return self.reply(200, "application/json", json.dumps(
                    {"access_token": token, "token_type": "Bearer", "expires_in": 3600}))
            if self.path == "/ews/exchange.asmx":
                match = re.search(r"<m:(CreateItem|CreateAttachment|SendItem)\b", body)
                record["operation"] = match.group(1) if match else ""
                record["body"] = body
                append_line(requests, json.dumps(record))
                if self.headers.get("Authorization", "") != "Bearer " + token:
                    return self.reply(401, "text/plain", "no token")
                return self.reply(200, "text/xml; charset=utf-8", soap_answer(record["operation"], fail))
            self.reply(404, "text/plain", "unknown")

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.socket = server_context(args).wrap_socket(server.socket, server_side=True)
    announce(server.server_address[1])
    threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.2}, daemon=True).start()
    wait_for_stdin_close()
    server.shutdown()


def decimal_text(value):
    """An amount as the service writes it: "." and no needless zeros."""
    from decimal import Decimal
    text = format(Decimal(value).normalize(), "f")
    return text


def run_payment(args):
    """The online-payment service: payment information by GET, capture, refund and cancel by
    POST PaymentFunction, gift-card claims by POST GiftCardClaim. Every request is recorded in
    requests.jsonl (method, path, query, raw body, content type). A payment starts authorised for
    1000 and keeps its amounts for the peer's life. An answer.json in the folder, read at each
    request, replaces the next answers: {"status": 500, "content_type": "...", "body": "..."}; with
    "payment_id" it replaces only the answers about that payment."""
    from decimal import Decimal, InvalidOperation

    requests = os.path.join(args.dir, "requests.jsonl")
    override = os.path.join(args.dir, "answer.json")
    payments = {}
    lock = threading.Lock()

    def payment(pid):
        return payments.setdefault(pid, {"authorized": Decimal("1000"), "captured": Decimal("0"),
                                         "refunded": Decimal("0"), "cancelled": Decimal("0")})

    def answer_of(pid, code="0", text="OK"):
        p = payment(pid)
        available = p["authorized"] - p["captured"] - p["cancelled"]
        amounts = {
            "authorizedAmount": decimal_text(p["authorized"]), "totalAuthorizedAmount": decimal_text(p["authorized"]),
            "capturedAmount": decimal_text(p["captured"]), "totalCapturedAmount": decimal_text(p["captured"]),
            "cancelledAmount": decimal_text(p["cancelled"]), "totalCancelledAmount": decimal_text(p["cancelled"]),
            "refundedAmount": decimal_text(p["refunded"]), "totalRefundedAmount": decimal_text(p["refunded"]),
            "currency": "578", "availableAmountForCapture": decimal_text(max(available, Decimal("0"))),
            "availableAmountForRefunding": decimal_text(p["captured"] - p["refunded"]),
            "calculated": "True", "paymentProviderResultCode": "0", "paymentProviderResultText": "Approved"}
        return {"apiResultCode": code, "apiResultText": text, "paymentId": pid,
                "transactionId": "tx-%s-%d" % (pid, len(payments)), "paymentProvider": "FakePay", "amounts": amounts}

    class Handler(QuietHandler):
        def record(self, body):
            url = urllib.parse.urlsplit(self.path)
            entry = {"method": self.command, "path": url.path, "rawquery": url.query,
                     "query": dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True)),
                     "body": body, "content_type": self.headers.get("Content-Type", "")}
            append_line(requests, json.dumps(entry))
            return entry

        def overridden(self, pid):
            if not os.path.exists(override):
                return False
            with open(override, encoding="utf-8") as f:
                o = json.load(f)
            if "payment_id" in o and o["payment_id"] != pid:
                return False
            self.reply(o.get("status", 200), o.get("content_type", "application/json"), o.get("body", ""))
            return True

        def do_GET(self):
            # A body sent with a GET is recorded too, so a test sees that none came.
            length = int(self.headers.get("Content-Length", "0") or "0")
            entry = self.record(self.rfile.read(length).decode("utf-8") if length > 0 else "")
            if self.overridden(entry["query"].get("PaymentId", "")):
                return
            if entry["path"] != "/GetPaymentInformation":
                return self.reply(404, "text/plain", "unknown")
            if entry["query"].get("AccessToken") != args.password:
                return self.reply(401, "application/json", json.dumps({"apiResultCode": "401", "apiResultText": "Access denied"}))
            with lock:
                answer = answer_of(entry["query"].get("PaymentId", ""))
            self.reply(200, "application/json", json.dumps(answer))

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8")
            entry = self.record(body)
            try:
                form = json.loads(body)
            except ValueError:
                form = None
            if self.overridden(form.get("PaymentId", "") if isinstance(form, dict) else ""):
                return
            if form is None:
                return self.reply(400, "application/json", json.dumps({"apiResultCode": "400", "apiResultText": "No JSON"}))
            if form.get("AccessToken") != args.password:
                return self.reply(401, "application/json", json.dumps({"apiResultCode": "401", "apiResultText": "Access denied"}))
            try:
                amount = Decimal(form.get("Amount", "0"))
            except InvalidOperation:
                return self.reply(400, "application/json", json.dumps({"apiResultCode": "400", "apiResultText": "Bad amount"}))
            with lock:
                if entry["path"] == "/GiftCardClaim":
                    if form.get("ApiToken") != args.user:
                        return self.reply(401, "application/json", json.dumps({"apiResultCode": "401", "apiResultText": "Bad key"}))
                    return self.reply(200, "application/json", json.dumps(
                        {"apiResultCode": "0", "apiResultText": "Claimed " + decimal_text(amount)}))
                if entry["path"] != "/PaymentFunction":
                    return self.reply(404, "text/plain", "unknown")
                pid = form.get("PaymentId", "")
                p = payment(pid)
                function = form.get("Function", "")
                if function == "CAPTURE":
                    available = p["authorized"] - p["captured"] - p["cancelled"]
                    p["captured"] += min(amount, available)
                    if form.get("CancelRemainingAmountOnCapture") == "true":
                        p["cancelled"] += p["authorized"] - p["captured"] - p["cancelled"]
                elif function == "REFUND":
                    p["refunded"] += min(amount, p["captured"] - p["refunded"])
                elif function == "CANCEL":
                    p["cancelled"] += p["authorized"] - p["captured"] - p["cancelled"]
                else:
                    return self.reply(400, "application/json", json.dumps({"apiResultCode": "400", "apiResultText": "Bad function"}))
                answer = answer_of(pid)
            self.reply(200, "application/json", json.dumps(answer))

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    if args.cert:
        server.socket = server_context(args).wrap_socket(server.socket, server_side=True)
    announce(server.server_address[1])
    threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.2}, daemon=True).start()
    wait_for_stdin_close()
    server.shutdown()


# --- The reporting portal: three SOAP services and their descriptions ----------------------
PORTAL_SERVICES = {
    "/AuthenticationExternal/SystemAuthentication.svc":
        ("SystemAuthenticationSI", "BasicHttpBinding_ISystemAuthenticationExternal", "/services/Authentication/SystemAuthentication/2009/10"),
    "/IntermediaryExternal/IntermediaryInboundBasic.svc":
        ("IntermediaryInboundBasicSF", "BasicHttpBinding_IIntermediaryInboundExternalBasic",
         "/services/Intermediary/Shipment/IntermediaryInbound/2009/10"),
    "/IntermediaryExternal/ReceiptExternalBasic.svc":
        ("ReceiptExternalBasicSF", "BasicHttpBinding_IReceiptExternalBasic", "/services/Intermediary/Receipt/2009/10"),
}
# Where a description sends the calls: below the service's own address, as a service with
# several endpoints names them, so that a test sees the port's address was used.
PORTAL_PORT_SUFFIX = "/basic"
XSI = "http://www.w3.org/2001/XMLSchema-instance"
PORTAL_FAULT_FIELDS = [
    ("AltinnErrorMessage", "The PIN code is wrong."),
    ("AltinnExtendedErrorMessage", "No pin found for the user."),
    ("AltinnLocalizedErrorMessage", "Feil PIN-kode."),
    ("ErrorGuid", "0f6c1a8e-2d4b-4c1e-9a6e-3b2f1c0d9e8a"),
    ("ErrorID", "30012"),
    ("UserGuid", "-no value-"),
    ("UserId", "0"),
]


def soap_envelope(body):
    # The prefix and the order of the start tags exactly as the portal writes them.
    return ('<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>%s</s:Body></s:Envelope>' % body)


def run_portal(args):
    """The three services of the reporting portal over TLS on the paths of the real one. Each POST
    is recorded in requests.jsonl (path, soapaction, content_type, body). The services answer the
    called operations with a sensible receipt, the others with an empty response element. An
    answer.json in the folder, read at each request, replaces the answers: {"silent": true} never
    answers; {"fault": "altinn", "fields": {...}} answers with the portal's fault (its seven fields,
    defaults for those not given), {"fault": "other"} with another SOAP fault, and {"status": 200,
    "content_type": "...", "body": "..."} with that text. GET <path>?wsdl gives the service's
    description, whose port sends the calls to <path>/basic."""
    from xml.sax.saxutils import escape

    requests = os.path.join(args.dir, "requests.jsonl")
    override = os.path.join(args.dir, "answer.json")
    stopping = threading.Event()
    service_root = args.service_ns.rstrip("/")
    schema_root = args.schema_ns.rstrip("/")

    def ns(root, path):
        return root + path

    def fields(prefix, items):
        return "".join("<%s:%s>%s</%s:%s>" % (prefix, name, escape(value), prefix, name) for name, value in items)

    def response(operation, service_path, result):
        return soap_envelope('<%sResponse xmlns="%s">%s</%sResponse>' % (operation, ns(service_root, service_path), result, operation))

    def challenge():
        return ('<GetAuthenticationChallengeResult xmlns:a="%s" xmlns:i="%s">%s</GetAuthenticationChallengeResult>'
                % (ns(schema_root, "/services/Authentication/2009/10"), XSI,
                   fields("a", [("Message", "A PIN code is sent by SMS."), ("Status", "Ok"),
                                ("ValidFrom", "2024-11-05T10:00:00+01:00"), ("ValidTo", "2024-11-05T10:30:00+01:00")])))

    def submission_receipt():
        reference = fields("a", [("ReferenceValue", "202411"), ("ReferenceTypeName", "EndUserSystemReference"), ("ReporteeID", "0")])
        return ('<SubmitFormTaskBasicResult xmlns:a="%s" xmlns:i="%s">%s<a:References><a:ReferenceBE>%s</a:ReferenceBE></a:References>'
                '<a:SubReceipts/></SubmitFormTaskBasicResult>'
                % (ns(service_root, "/services/Intermediary/Shipment/IntermediaryInbound/2009/10"), XSI,
                   fields("a", [("ReceiptId", "4711"), ("ReceiptText", "The form task is received."), ("ReceiptHistory", ""),
                                ("LastChanged", "2024-11-05T10:05:00.1234567+01:00"), ("ReceiptTypeName", "FormTask"),
                                ("ReceiptStatusCode", "OK"), ("ParentReceiptId", "0")]), reference))

    def receipt_v2(body):
        match = re.search(r"ReceiptId>(\d+)<", body)
        receipt_id = match.group(1) if match else "0"
        references = "".join("<a:Reference>%s</a:Reference>" % fields("a", [("ReferenceType", kind), ("ReferenceValue", value)])
                             for kind, value in [("ExternalShipmentReference", "202411 {6F9619FF-8B86-D011-B42D-00C04FC964FF}"),
                                                 ("EndUserSystemReference", "202411")])
        subs = "".join("<a:Receipt>%s</a:Receipt>" % fields("a", [("ReceiptHistory", history), ("ReceiptId", str(n)),
                                                                  ("ReceiptStatus", "OK"), ("ReceiptType", "FormTask")])
                       for n, history in [(4712, "Received."), (4713, "Validated."), (4714, "Sent to Statistics Norway.")])
        return ('<GetReceiptBasicV2Result xmlns:a="%s" xmlns:i="%s">%s<a:References>%s</a:References><a:SubReceipts>%s</a:SubReceipts>'
                '</GetReceiptBasicV2Result>'
                % (ns(schema_root, "/services/Intermediary/Receipt/2015/06"), XSI,
                   fields("a", [("LastChanged", "2024-11-06T08:00:00Z"), ("ParentReceiptId", "0"), ("ReceiptHistory", "Received, validated."),
                                ("ReceiptId", receipt_id), ("ReceiptStatus", "OK"), ("ReceiptTemplate", "Standard"),
                                ("ReceiptText", "The statistics are received."), ("ReceiptType", "BrokerService")]),
                   references, subs))

    def fault(kind, given):
        if kind == "altinn":
            values = [(name, str(given.get(name, default))) for name, default in PORTAL_FAULT_FIELDS]
            detail = '<AltinnFault xmlns="%s" xmlns:i="%s">%s</AltinnFault>' % (
                ns(service_root, "/services/common/fault/2009/10"), XSI,
                "".join("<%s>%s</%s>" % (name, escape(value), name) for name, value in values))
            text = values[0][1]
        else:
            detail = ('<ExceptionDetail xmlns="http://schemas.datacontract.org/2004/07/System.ServiceModel">'
                      '<Message>Object reference not set to an instance of an object.</Message></ExceptionDetail>')
            text = "The server was unable to process the request due to an internal error."
        return soap_envelope('<s:Fault><faultcode>s:Client</faultcode><faultstring xml:lang="en-US">%s</faultstring>'
                             '<detail>%s</detail></s:Fault>' % (escape(text), detail))

    def description(path, host):
        service, port, _ = PORTAL_SERVICES[path]
        return ('<?xml version="1.0" encoding="utf-8"?><wsdl:definitions name="%s" xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/" '
                'xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"><wsdl:service name="Other"><wsdl:port name="%s" binding="x">'
                '<soap:address location="https://%s/elsewhere"/></wsdl:port></wsdl:service><wsdl:service name="%s">'
                '<wsdl:port name="Other" binding="x"><soap:address location="https://%s/otherport"/></wsdl:port>'
                '<wsdl:port name="%s" binding="x"><soap:address location="https://%s%s%s"/></wsdl:port></wsdl:service>'
                '</wsdl:definitions>' % (service, port, host, service, host, port, host, path, PORTAL_PORT_SUFFIX))

    class Handler(QuietHandler):
        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            append_line(requests, json.dumps({"method": "GET", "path": url.path, "query": url.query}))
            if url.path not in PORTAL_SERVICES or url.query != "wsdl":
                return self.reply(404, "text/plain", "unknown")
            self.reply(200, "text/xml; charset=utf-8", description(url.path, self.headers.get("Host", "127.0.0.1")))

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8")
            action = self.headers.get("SOAPAction", "")
            append_line(requests, json.dumps({"method": "POST", "path": self.path, "soapaction": action,
                                              "content_type": self.headers.get("Content-Type", ""), "body": body}))
            path = self.path[:-len(PORTAL_PORT_SUFFIX)] if self.path.endswith(PORTAL_PORT_SUFFIX) else self.path
            if path not in PORTAL_SERVICES:
                return self.reply(404, "text/plain", "unknown")
            if os.path.exists(override):
                with open(override, encoding="utf-8") as f:
                    o = json.load(f)
                if o.get("silent"):
                    stopping.wait(120)
                    return
                if "fault" in o:
                    return self.reply(500, "text/xml; charset=utf-8", fault(o["fault"], o.get("fields", {})))
                return self.reply(o.get("status", 200), o.get("content_type", "text/xml; charset=utf-8"), o.get("body", ""))
            operation = action.strip('"').rsplit("/", 1)[-1]
            service_path = PORTAL_SERVICES[path][2]
            if operation == "Test":
                answer = soap_envelope('<TestResponse xmlns="%s"/>' % ns(service_root, "/services/2009/10"))
            elif operation == "GetAuthenticationChallenge":
                answer = response(operation, service_path, challenge())
            elif operation == "SubmitFormTaskBasic":
                answer = response(operation, service_path, submission_receipt())
            elif operation == "GetReceiptBasicV2":
                answer = response(operation, service_path, receipt_v2(body))
            else:
                answer = response(operation, service_path, "")
            self.reply(200, "text/xml; charset=utf-8", answer)

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.socket = server_context(args).wrap_socket(server.socket, server_side=True)
    announce(server.server_address[1])
    threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.2}, daemon=True).start()
    wait_for_stdin_close()
    stopping.set()
    server.shutdown()


def run_htng(args):
    """Records each POST in requests.jsonl (path, soapaction, content_type, body) and answers:
    with --answer ok an envelope around an OTA_PingRS, preceded by a byte-order mark when --bom
    says so (utf8: the mark's three bytes; chars: the three characters those bytes are as
    single-byte text, encoded in UTF-8); with --answer fault a SOAP fault (HTTP 500); with
    --answer error a plain-text HTTP 500."""
    requests = os.path.join(args.dir, "requests.jsonl")
    marks = {"none": b"", "utf8": b"\xef\xbb\xbf", "chars": "\u00ef\u00bb\u00bf".encode("utf-8")}

    class Handler(QuietHandler):
        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8")
            append_line(requests, json.dumps({"path": self.path, "soapaction": self.headers.get("SOAPAction", ""),
                                              "content_type": self.headers.get("Content-Type", ""), "body": body}))
            if args.answer == "error":
                return self.reply(500, "text/plain", "The service is down.")
            if args.answer == "fault":
                return self.reply(500, "text/xml; charset=utf-8", HTNG_ENVELOPE % (
                    '<soap:Fault><faultcode>soap:Server</faultcode><faultstring>The fake refuses the message.</faultstring>'
                    '<detail><Reason>refused</Reason></detail></soap:Fault>'))
            data = marks[args.bom] + (HTNG_ENVELOPE % (
                '<OTA_PingRS xmlns="http://www.opentravel.org/OTA/2003/05" EchoToken="fake"><Success/><EchoData>æøå</EchoData></OTA_PingRS>')).encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/xml; charset=utf-8")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    announce(server.server_address[1])
    threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.2}, daemon=True).start()
    wait_for_stdin_close()
    server.shutdown()


def read_answer(path):
    """The answer file of a fake as JSON, read at each request; {} while there is none."""
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def close_without_answer(handler):
    """Ends a request's connection without any answer."""
    handler.close_connection = True
    try:
        handler.connection.shutdown(socket.SHUT_RDWR)
    except OSError:
        pass


def serve_soap(args, path_end, respond, tls=True, request_line_path=False, stopping=None):
    """Runs a SOAP fake until stdin closes: each POST is recorded in requests.jsonl of the folder
    (path, soapaction, content_type, body); one at a path that does not end in path_end is
    answered 404 "unknown", the others by respond(handler, operation), the operation being
    what the SOAP action names last. request_line_path: the path as the request line gives it
    (http.server folds leading slashes together). tls: over TLS with the peer's certificate.
    stopping, an event, is set before the server shuts down."""
    requests = os.path.join(args.dir, "requests.jsonl")

    class Handler(QuietHandler):
        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8")
            action = self.headers.get("SOAPAction", "")
            path = self.path
            if request_line_path and self.requestline.count(" ") >= 2:
                path = self.requestline.split(" ")[1]
            append_line(requests, json.dumps({"path": path, "soapaction": action,
                                              "content_type": self.headers.get("Content-Type", ""), "body": body}))
            if not path.endswith(path_end):
                return self.reply(404, "text/plain", "unknown")
            respond(self, action.strip('"').rsplit("/", 1)[-1])

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if tls:
        server.socket = server_context(args).wrap_socket(server.socket, server_side=True)
    announce(server.server_address[1])
    threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.2}, daemon=True).start()
    wait_for_stdin_close()
    if stopping is not None:
        stopping.set()
    server.shutdown()


def run_direct(args):
    """The suite's channel service on plain HTTP at any path ending in "/VelkadoDirect". Each POST is
    recorded in requests.jsonl (path, soapaction, content_type, body) and answered with the
    response element of the operation that the SOAP action names, in the namespace --service-ns.
    An answer.json in the folder, read at each request, says per operation (its name, or "*" for
    the others) what the answer holds: {"result": "text"} the result element with that text (the
    default is an empty one), {"raw": "<x>...</x>"} the result element holding that XML,
    {"nil": true} a nil result, {"omit": true} no result element, {"outs": [["name", "value"],
    ...]} out elements after the result, {"fault": "text"} a SOAP fault (HTTP 500),
    {"silent": true} no answer at all."""
    from xml.sax.saxutils import escape

    override = os.path.join(args.dir, "answer.json")
    stopping = threading.Event()

    def answer_for(operation):
        answers = read_answer(override)
        return answers.get(operation, answers.get("*", {}))

    def response(operation, a):
        if a.get("omit"):
            result = ""
        elif "raw" in a:
            result = "<%sResult>%s</%sResult>" % (operation, a["raw"], operation)
        elif a.get("nil"):
            result = '<%sResult xmlns:i="%s" i:nil="true"/>' % (operation, XSI)
        else:
            result = "<%sResult>%s</%sResult>" % (operation, escape(a.get("result", "")), operation)
        outs = "".join("<%s>%s</%s>" % (name, escape(value), name) for name, value in a.get("outs", []))
        return soap_envelope('<%sResponse xmlns="%s">%s%s</%sResponse>' % (operation, args.service_ns, result, outs, operation))

    def respond(handler, operation):
        a = answer_for(operation)
        if a.get("silent"):
            stopping.wait(120)
            return
        if "fault" in a:
            return handler.reply(500, "text/xml; charset=utf-8", soap_envelope(
                '<s:Fault><faultcode>s:Server</faultcode><faultstring>%s</faultstring></s:Fault>' % escape(a["fault"])))
        handler.reply(200, "text/xml; charset=utf-8", response(operation, a))

    serve_soap(args, "/VelkadoDirect", respond, tls=False, request_line_path=True, stopping=stopping)


def run_reporting(args):
    """A fake of the statistics office's reporting service over TLS at any path ending in
    "/ReportingService/ReportingService.svc". Each POST is recorded in requests.jsonl (path,
    soapaction, content_type, body) and answered with the empty response element of the
    operation that the SOAP action names, in the namespace --service-ns. An answer.json in the
    folder, read at each request, replaces the answer: {"fault": "a:1234", "message": "..."}
    a SOAP fault with that code and text (HTTP 500); {"close": true} closes the connection
    without any answer."""
    from xml.sax.saxutils import escape

    override = os.path.join(args.dir, "answer.json")

    def respond(handler, operation):
        answer = read_answer(override)
        if answer.get("close"):
            return close_without_answer(handler)
        if "fault" in answer:
            return handler.reply(500, "text/xml; charset=utf-8", soap_envelope(
                '<s:Fault><faultcode xmlns:a="%s">%s</faultcode><faultstring xml:lang="da-DK">%s</faultstring></s:Fault>'
                % (escape(args.service_ns), escape(answer["fault"]), escape(answer.get("message", "The report is refused.")))))
        handler.reply(200, "text/xml; charset=utf-8",
                      soap_envelope('<%sResponse xmlns="%s"/>' % (operation, escape(args.service_ns))))

    serve_soap(args, "/ReportingService/ReportingService.svc", respond)


def run_hostel(args):
    """A fake of the hostel association's integration service over TLS at any path ending in
    "/IntegrationService.svc". Each POST is recorded in requests.jsonl (path, soapaction,
    content_type, body) and answered with the response element of the operation that the SOAP
    action names, in the namespace --service-ns, its result's fields in --object-ns. An
    answer.json in the folder, read at each request, chooses the answer: {} success (HasError
    false); {"error_code": 7, "description": "..."} HasError with that one fault;
    {"has_error": true} HasError without faults; {"soap_fault": "text"} a SOAP fault (HTTP
    500); {"close": true} closes the connection without any answer."""
    from xml.sax.saxutils import escape

    override = os.path.join(args.dir, "answer.json")

    def result(answer):
        faults = ""
        has_error = "false"
        if "error_code" in answer:
            has_error = "true"
            faults = ("<a:IntegrationServiceFault><a:Description>%s</a:Description><a:ErrorCode>%d</a:ErrorCode>"
                      "<a:Exception i:nil=\"true\"/></a:IntegrationServiceFault>"
                      % (escape(answer.get("description", "")), int(answer["error_code"])))
        elif answer.get("has_error"):
            has_error = "true"
        return ('<a:Faults>%s</a:Faults><a:HasError>%s</a:HasError>' % (faults, has_error))

    def respond(handler, operation):
        answer = read_answer(override)
        if answer.get("close"):
            return close_without_answer(handler)
        if "soap_fault" in answer:
            return handler.reply(500, "text/xml; charset=utf-8", soap_envelope(
                '<s:Fault><faultcode>s:Server</faultcode><faultstring xml:lang="en-US">%s</faultstring></s:Fault>'
                % escape(answer["soap_fault"])))
        handler.reply(200, "text/xml; charset=utf-8", soap_envelope(
            '<%sResponse xmlns="%s"><%sResult xmlns:a="%s" xmlns:i="%s">%s</%sResult></%sResponse>'
            % (operation, escape(args.service_ns), operation, escape(args.object_ns), XSI, result(answer), operation,
               operation)))

    serve_soap(args, "/IntegrationService.svc", respond)


HTNG_ENVELOPE = ('<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Header/>'
                 '<soap:Body>%s</soap:Body></soap:Envelope>')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["smtp", "dns", "ftp", "sftp", "https", "payment", "portal", "htng", "direct",
                                           "reporting", "hostel"])
    parser.add_argument("--dir", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--tls", default="none", choices=["none", "starttls", "implicit", "explicit"])
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--auth-require-tls", default="yes", choices=["yes", "no"])
    parser.add_argument("--mx", action="append", help="domain=exchange")
    parser.add_argument("--known", action="append", help="a domain without MX records")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--perm", default="elradfmwMT", help="the FTP user's permissions (pyftpdlib's letters)")
    parser.add_argument("--stall-after", type=int, help="FTP and SFTP: stop taking data after so many bytes")
    parser.add_argument("--host-key", help="SFTP: the server's private host key (OpenSSH format)")
    parser.add_argument("--token-refuse", action="store_true")
    parser.add_argument("--soap-fail", action="append", help="an operation that answers with an error")
    parser.add_argument("--authorize-deny", action="store_true", help="the user declines every sign-in")
    parser.add_argument("--service-ns", default="http://service.portal.test", help="the portal's service namespace root")
    parser.add_argument("--object-ns", default="http://objects.hostel.test", help="hostel: the results' namespace")
    parser.add_argument("--schema-ns", default="http://schema.portal.test", help="the portal's schema namespace root")
    parser.add_argument("--bom", default="none", choices=["none", "utf8", "chars"], help="htng: the mark before the answer")
    parser.add_argument("--answer", default="ok", choices=["ok", "fault", "error"], help="htng: what the service answers")
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    {"smtp": run_smtp, "dns": run_dns, "ftp": run_ftp, "sftp": run_sftp, "https": run_https, "payment": run_payment,
     "portal": run_portal, "htng": run_htng, "direct": run_direct, "reporting": run_reporting,
     "hostel": run_hostel}[args.kind](args)


if __name__ == "__main__":
    main()
