# SPDX-License-Identifier: GPL-3.0-or-later
"""A mail server for the tests, on a loopback address and a free port: STARTTLS and AUTH (LOGIN,
PLAIN) on a certificate made for the test, every message it takes stored in a folder, one
recipient refused (550) when asked, and a hook called as each message begins, so that a test can
stop the sender between two messages."""

import logging
import os
import socket
import ssl
import subprocess

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

# The refusals the tests make (an unknown authority, say) are no news.
logging.getLogger("mail.log").setLevel(logging.CRITICAL)

USER = "organizator"
PASSWORD = "Tajne-Haslo-7x!"


def make_certificate(folder):
    """A self-signed certificate for 127.0.0.1 and localhost, made with the openssl CLI: its
    certificate file and key file."""
    certificate = os.path.join(folder, "server.pem")
    key = os.path.join(folder, "server.key")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-subj", "/CN=Zestawnik test", "-keyout", key, "-out", certificate,
         "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
        check=True, capture_output=True)
    return certificate, key


def free_port(host):
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind((host, 0))
        return probe.getsockname()[1]


class Handler:
    def __init__(self, folder):
        self.folder = folder
        self.refused = set()
        self.stored = 0
        # Where each message came from: one connection, one address and port.
        self.peers = set()
        # Called with the count stored so far as each message's MAIL FROM arrives.
        self.on_mail = None
        # Called with the count stored so far once each message's data has arrived, before it is
        # stored and answered.
        self.on_data = None

    async def handle_MAIL(self, server, session, envelope, address, options):
        self.peers.add(session.peer)
        if self.on_mail:
            self.on_mail(self.stored)
        envelope.mail_from = address
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address in self.refused:
            return "550 5.1.1 Mailbox unavailable: " + address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.on_data:
            self.on_data(self.stored)
        self.stored += 1
        stem = os.path.join(self.folder, "%04d" % self.stored)
        with open(stem + ".eml", "wb") as message:
            message.write(envelope.original_content)
        with open(stem + ".rcpt", "w", encoding="ascii") as recipients:
            recipients.write("\n".join(envelope.rcpt_tos))
        return "250 2.0.0 Stored"


def authenticate(server, session, envelope, mechanism, auth_data):
    good = isinstance(auth_data, LoginPassword) and auth_data.login == USER.encode() \
        and auth_data.password == PASSWORD.encode()
    return AuthResult(success=good, handled=False)


class TestServer:
    """The server, started; stop() ends it."""

    def __init__(self, folder, certificate=None, key=None, host="127.0.0.1"):
        os.makedirs(folder, exist_ok=True)
        self.handler = Handler(folder)
        self.port = free_port(host)
        parameters = {}
        if certificate:
            context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            context.load_cert_chain(certificate, key)
            parameters = dict(tls_context=context, require_starttls=True,
                              authenticator=authenticate, auth_required=True,
                              auth_require_tls=True)
        # The free port may be taken by another test before the server binds it: try another.
        for attempt in range(20):
            self.controller = Controller(self.handler, hostname=host, port=self.port,
                                         **parameters)
            try:
                self.controller.start()
                break
            except (OSError, RuntimeError):
                if attempt == 19:
                    raise
                self.port = free_port(host)
        self.url = "smtp://%s:%d" % (host, self.port)

    def stop(self):
        self.controller.stop()
