#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A mail server for the tests, on the loopback address alone: STARTTLS required, then AUTH (PLAIN
# or LOGIN) with the one user and password given, before any message. Each message it takes is
# written to the folder as N.eml, its bytes as received, and a line of received.jsonl gives its
# envelope. Prints the port it listens on, then serves until it is ended (TERM or INT).
# Usage: smtp_server.py CERTIFICATE KEY USER PASSWORD FOLDER
import json
import pathlib
import signal
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        name = f"{self.count}.eml"
        (self.folder / name).write_bytes(envelope.original_content)
        with open(self.folder / "received.jsonl", "a", encoding="utf-8") as record:
            record.write(json.dumps({"file": name, "from": envelope.mail_from,
                                     "to": envelope.rcpt_tos}) + "\n")
        return "250 OK"


def main():
    certificate, key, user, password, folder = sys.argv[1:]
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate, key)

    def authenticate(server, session, envelope, mechanism, data):
        valid = isinstance(data, LoginPassword) and \
            data.login == user.encode() and data.password == password.encode()
        return AuthResult(success=valid)

    # A port free now; aiosmtpd 1.4 takes no 0.
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    controller = Controller(Keeper(folder), hostname="127.0.0.1", port=port,
                            tls_context=context, require_starttls=True,
                            authenticator=authenticate, auth_required=True,
                            auth_require_tls=True)
    controller.start()
    print(port, flush=True)
    done = threading.Event()
    for number in (signal.SIGTERM, signal.SIGINT):
        signal.signal(number, lambda *_: done.set())
    done.wait()
    controller.stop()


if __name__ == "__main__":
    main()
