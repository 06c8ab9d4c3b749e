# SPDX-License-Identifier: GPL-3.0-or-later
"""zestawnik-cli --send-reports end to end, against a real SMTP server on the loopback address:
what arrives, the record that keeps any report from going twice, runs that stop halfway, the
refusals, the .eml files of --dry-run. Run by CTest with Debian's python3:
    send_reports_test.py ZESTAWNIK_CLI [unittest arguments]"""

import base64
import email
import email.policy
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import smtp_test_server  # noqa: E402
from smtp_test_server import PASSWORD, USER, TestServer  # noqa: E402

CLI = None
SENDER = "zawody@example.org"
RECORD = "zestawnik wysłane.txt"


def call_of(index):
    """Q1AAA, Q1AAB, ...: a call of each entrant."""
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    return "Q%d%s%s%s" % (index % 9 + 1, letters[index // 676 % 26], letters[index // 26 % 26],
                         letters[index % 26])


def write_contest(folder, count, without_address=()):
    """A contest of Cabrillo logs, each entrant working the next three and one station that sent
    no log, so that every report has a confirmed QSO and one without its partner's log."""
    os.makedirs(folder)
    calls = [call_of(i) for i in range(count)]
    for i, call in enumerate(calls):
        lines = ["START-OF-LOG: 3.0", "CONTEST: ZAWODY-TESTOWE", "CALLSIGN: " + call,
                 "CATEGORY-OPERATOR: SINGLE-OP", "NAME: Zenon Żółtowski"]
        if i not in without_address:
            lines.append("E-MAIL: %s@example.org" % call.lower())
        partners = [(i + step) % count for step in (1, 2, 3)] + \
            [(i - step) % count for step in (1, 2, 3)]
        for number, partner in enumerate(sorted(set(partners))):
            minute = 1000 + min(i, partner) * 3 + abs(((partner - i) % count)) % 3
            lines.append("QSO: 14000 CW 2026-12-05 %04d %-13s 599 %03d  %-13s 599 %03d" % (
                minute % 2400 if minute % 100 < 60 else 1200, call, partner, calls[partner], i))
        lines.append("QSO: 14000 CW 2026-12-05 1300 %-13s 599 999  Q9NOLOG       599 001" % call)
        lines.append("END-OF-LOG:")
        with open(os.path.join(folder, call.lower() + ".log"), "w", encoding="utf-8",
                  newline="\r\n") as log:
            log.write("\n".join(lines) + "\n")
    return calls


class SendingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.top = tempfile.mkdtemp(prefix="zestawnik-mail-")
        cls.certificate, cls.key = smtp_test_server.make_certificate(cls.top)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.top)

    def setUp(self):
        self.work = tempfile.mkdtemp(dir=self.top)
        self.folder = os.path.join(self.work, "Zawody Testowe")
        self.servers = []
        self.outputs = []

    def tearDown(self):
        for server in self.servers:
            server.stop()

    def server(self, **kwargs):
        folder = os.path.join(self.work, "poczta%d" % len(self.servers))
        started = TestServer(folder, **kwargs)
        self.servers.append(started)
        return started

    def tls_server(self):
        return self.server(certificate=self.certificate, key=self.key)

    def start(self, server, *extra, ca=True, user=True, password=PASSWORD, sender=SENDER):
        """zestawnik-cli --check --send-reports started on the folder, through the server."""
        arguments = [CLI, "--check", "--send-reports", "--sender", sender, "--rate", "0"]
        if server is not None:
            arguments += ["--smtp", server.url]
        if user:
            arguments += ["--smtp-user", USER]
        if ca:
            arguments += ["--smtp-ca", self.certificate]
        arguments += list(extra) + [self.folder]
        environment = dict(os.environ)
        environment.pop("ZESTAWNIK_SMTP_PASSWORD", None)
        if password is not None:
            environment["ZESTAWNIK_SMTP_PASSWORD"] = password
        return subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, env=environment)

    def run_cli(self, server, *extra, **kwargs):
        """The run to its end: its status and its output (standard output and error)."""
        process = self.start(server, *extra, **kwargs)
        out, err = process.communicate(timeout=600)
        text = out.decode() + err.decode()
        self.outputs.append(out + err)
        return process.returncode, text

    def received(self, server):
        """Every message the server stored, in order: (recipients, parsed message, raw bytes)."""
        messages = []
        for stem in sorted(glob.glob(os.path.join(server.handler.folder, "*.eml"))):
            with open(stem, "rb") as raw:
                data = raw.read()
            with open(stem[:-4] + ".rcpt", encoding="ascii") as recipients:
                messages.append((recipients.read().split("\n"),
                                 email.message_from_bytes(data, policy=email.policy.default),
                                 data))
        return messages

    def report(self, call):
        [path] = glob.glob(os.path.join(self.folder, "* raporty", call + ".txt"))
        with open(path, "rb") as report:
            return report.read()

    def record_lines(self):
        with open(os.path.join(self.folder, RECORD), encoding="utf-8") as record:
            return [line.split("\t") for line in record.read().splitlines()
                    if not line.startswith("#")]

    def check_message(self, recipients, message, call):
        self.assertEqual(recipients, [call.lower() + "@example.org"])
        self.assertEqual(message["To"], call.lower() + "@example.org")
        self.assertEqual(message["From"], SENDER)
        self.assertEqual(message["Reply-To"], SENDER)
        self.assertEqual(str(message["Subject"]), "Kontrola QSO: Zawody Testowe — " + call)
        self.assertRegex(message["Message-ID"], r"^<[^<>@]+@example\.org>$")
        self.assertIsNotNone(message["Date"].datetime)
        self.assertEqual(message.get_content_type(), "text/plain")
        self.assertEqual(message.get_content_charset(), "utf-8")
        body = message.get_payload(decode=True)
        self.assertEqual(body, self.report(call))
        self.assertIn("Błędny znak".encode(), body)

    def assert_no_password(self):
        """The password, as typed or as AUTH PLAIN and LOGIN carry it, nowhere: not in any file
        of the run's folders, the server's stored messages, nor the program's output."""
        forms = [PASSWORD.encode(), base64.b64encode(PASSWORD.encode()),
                 base64.b64encode(b"\0" + USER.encode() + b"\0" + PASSWORD.encode())]
        for root, _, files in os.walk(self.work):
            for name in files:
                with open(os.path.join(root, name), "rb") as file:
                    data = file.read()
                for form in forms:
                    self.assertNotIn(form, data, os.path.join(root, name))
        for output in self.outputs:
            for form in forms:
                self.assertNotIn(form, output)

    def test_200_entrants_each_once_then_none(self):
        calls = write_contest(self.folder, 203, without_address={10, 20, 30})
        server = self.tls_server()
        status, output = self.run_cli(server)
        self.assertEqual(status, 0, output)
        self.assertIn("Wysłano 200 z 200 raportów.", output)
        self.assertIn("Bez adresu e-mail: 3 logi: %s, %s, %s." % (calls[10], calls[20], calls[30]),
                      output)
        messages = self.received(server)
        self.assertEqual(len(messages), 200)
        self.assertEqual(len(server.handler.peers), 1)
        with_address = sorted(call for i, call in enumerate(calls) if i not in (10, 20, 30))
        for (recipients, message, raw), call in zip(messages, with_address):
            self.check_message(recipients, message, call)
            self.assertNotRegex(raw, b"[^\r]\n")
        lines = self.record_lines()
        self.assertEqual([line[3] for line in lines if line[3] == "sent"], ["sent"] * 200)
        sending = [line for line in lines if line[3].startswith("sending ")]
        self.assertEqual([line[:2] for line in sending],
                         [[call, call + ".txt"] for call in with_address])
        self.assertEqual(sending[0][3], "sending " + messages[0][1]["Message-ID"])

        status, output = self.run_cli(server)
        self.assertEqual(status, 0, output)
        self.assertIn("Wysłano 0 z 0 raportów.", output)
        self.assertIn("Wysłane już wcześniej, pominięte: 200 logów.", output)
        self.assertEqual(len(self.received(server)), 200)
        self.assert_no_password()

    def test_killed_between_two_messages_then_each_once(self):
        calls = write_contest(self.folder, 200)
        server = self.tls_server()
        process = None

        def kill_at_the_51st(stored):
            if stored == 50 and process.poll() is None:
                os.kill(process.pid, signal.SIGKILL)

        server.handler.on_mail = kill_at_the_51st
        process = self.start(server)
        process.communicate(timeout=600)
        self.assertEqual(process.returncode, -signal.SIGKILL)
        self.assertEqual(len(self.received(server)), 50)
        server.handler.on_mail = None

        status, output = self.run_cli(server)
        self.assertEqual(status, 0, output)
        self.assertIn("Wysłano 150 z 150 raportów.", output)
        self.assertIn("Wysłane już wcześniej, pominięte: 50 logów.", output)
        recipients = [r for message in self.received(server) for r in message[0]]
        self.assertEqual(sorted(recipients), sorted(c.lower() + "@example.org" for c in calls))

    def test_killed_during_a_message_left_uncertain_until_resend(self):
        calls = write_contest(self.folder, 6)
        server = self.tls_server()
        process = None

        def kill_in_the_third(stored):
            if stored == 2:
                os.kill(process.pid, signal.SIGKILL)

        server.handler.on_data = kill_in_the_third
        process = self.start(server)
        process.communicate(timeout=600)
        server.handler.on_data = None
        self.assertEqual(self.record_lines()[-1][:2], [calls[2], calls[2] + ".txt"])
        self.assertTrue(self.record_lines()[-1][3].startswith("sending <"))
        received = len(self.received(server))

        status, output = self.run_cli(server)
        self.assertEqual(status, 0, output)
        self.assertIn("Wysłano 3 z 3 raportów.", output)
        self.assertIn("Niepewne, przerwane w trakcie wysyłania (mogły dojść), niewysłane "
                      "ponownie: 1 log: %s." % calls[2], output)
        self.assertEqual(len(self.received(server)), received + 3)

        status, output = self.run_cli(server, "--resend")
        self.assertEqual(status, 0, output)
        self.assertIn("Wysłano 1 z 1 raportów.", output)
        last = self.received(server)[-1]
        self.assertEqual(last[0], [calls[2].lower() + "@example.org"])

    def test_refused_halfway_rest_sent_then_only_it(self):
        calls = write_contest(self.folder, 8)
        server = self.tls_server()
        refused = calls[3].lower() + "@example.org"
        server.handler.refused.add(refused)
        status, output = self.run_cli(server)
        self.assertEqual(status, 3, output)
        self.assertIn("Wysłano 7 z 8 raportów.", output)
        self.assertIn("Nie wysłano raportu %s (%s): Serwer odrzucił wiadomość do %s: 550 5.1.1 "
                      "Mailbox unavailable: %s" % (calls[3], refused, refused, refused), output)
        self.assertEqual(len(self.received(server)), 7)
        # Refused before its data: never "sending".
        self.assertEqual([line[3] for line in self.record_lines() if line[0] == calls[3]],
                         ["failed"])
        server.handler.refused.clear()

        status, output = self.run_cli(server)
        self.assertEqual(status, 0, output)
        self.assertIn("Wysłano 1 z 1 raportów.", output)
        self.assertEqual(self.received(server)[-1][0], [refused])

    def test_changed_report_only_with_resend(self):
        calls = write_contest(self.folder, 4)
        server = self.tls_server()
        self.assertEqual(self.run_cli(server)[0], 0)
        # One more QSO line: the checked report of that entrant is no longer the one sent.
        with open(os.path.join(self.folder, calls[1].lower() + ".log"), "a",
                  encoding="utf-8") as log:
            log.write("QSO: 14000 CW 2026-12-05 1310 %-13s 599 998  Q9OTHER       599 002\r\n"
                      % calls[1])
        status, output = self.run_cli(server)
        self.assertEqual(status, 0, output)
        self.assertIn("Raporty zmienione od wysłania, niewysłane ponownie: 1 log: %s." % calls[1],
                      output)
        status, output = self.run_cli(server, "--resend")
        self.assertIn("Wysłano 1 z 1 raportów.", output)
        self.assertEqual(self.received(server)[-1][2].count(b"Q9OTHER"), 1)

    def test_dry_run_writes_messages_email_parses(self):
        calls = write_contest(self.folder, 5, without_address={4})
        status, output = self.run_cli(None, "--dry-run", ca=False, user=False, password=None)
        self.assertEqual(status, 0, output)
        self.assertIn("Zapisano do wysłania 4 z 4 wiadomości (pliki .eml).", output)
        files = sorted(glob.glob(os.path.join(self.folder, "do wysłania", "*.eml")))
        self.assertEqual([os.path.basename(f) for f in files],
                         sorted(c + ".eml" for c in calls[:4]))
        for call in calls[:4]:
            with open(os.path.join(self.folder, "do wysłania", call + ".eml"), "rb") as file:
                data = file.read()
            message = email.message_from_bytes(data, policy=email.policy.default)
            self.check_message([call.lower() + "@example.org"], message, call)
            self.assertEqual(message.get_content().encode(), self.report(call))
            self.assertNotRegex(data, b"[^\r]\n")
        self.assertFalse(os.path.exists(os.path.join(self.folder, RECORD)))

    def test_edi_address_from_rhbbs_whole(self):
        os.makedirs(self.folder)
        long_local = "q" * 300
        for call, partner, address in (("Q1EA", "Q1EB", "q1ea@example.org"),
                                       ("Q1EB", "Q1EA", long_local + "@example.org")):
            with open(os.path.join(self.folder, call.lower() + ".edi"), "w", newline="\r\n",
                      encoding="ascii") as log:
                log.write("[REG1TEST;1]\nTName=Zawody UKF\nPCall=%s\nPWWLo=JO91AA\nPBand=144 MHz\n"
                          "RHBBS=%s\n[QSORecords;1]\n"
                          "261205;1200;%s;1;59;001;59;001;;JO91AA;0;;N;N;\n" % (call, address, partner))
        status, output = self.run_cli(None, "--dry-run", ca=False, user=False, password=None)
        self.assertEqual(status, 0, output)
        with open(os.path.join(self.folder, "do wysłania", "Q1EB.eml"), "rb") as file:
            message = email.message_from_binary_file(file, policy=email.policy.default)
        self.assertEqual(message["To"], long_local + "@example.org")

    def test_server_refused_before_any_message(self):
        write_contest(self.folder, 3)
        tls = self.tls_server()
        plain = self.server(host="127.0.0.2")
        cases = [
            # (what, arguments to start, status, words, server that must get nothing)
            ("self-signed without --smtp-ca", dict(server=tls, ca=False), 3,
             "Certyfikat serwera 127.0.0.1 nie został przyjęty", tls),
            ("wrong password", dict(server=tls, password="zle"), 3,
             "Serwer 127.0.0.1 nie przyjął użytkownika organizator z tym hasłem: 535", tls),
            ("plain SMTP off this machine", dict(server=plain, ca=False, user=False), 3,
             "Serwer 127.0.0.2 nie oferuje STARTTLS", plain),
        ]
        for what, kwargs, status, words, server in cases:
            with self.subTest(what):
                got, output = self.run_cli(kwargs.pop("server"), **kwargs)
                self.assertEqual(got, status, output)
                self.assertIn(words, output)
                self.assertIn("Wysyłanie przerwane", output)
                self.assertEqual(self.received(server), [])
        self.assertEqual([line for line in self.record_lines()], [])

    def test_usage_refused_before_the_run(self):
        write_contest(self.folder, 2)
        tls = self.tls_server()
        cases = [
            ("no scheme of mail", ["--smtp", "http://127.0.0.1:25"], SENDER,
             "Zły adres serwera poczty"),
            ("password in the URL", ["--smtp", "smtps://jan:haslo@127.0.0.1"], SENDER,
             "zawiera użytkownika lub hasło"),
            ("sender no address", [], "zawody", "zły adres w --sender: zawody"),
            ("bad rate", ["--rate", "x"], SENDER, "--rate wymaga liczby"),
        ]
        for what, extra, sender, words in cases:
            with self.subTest(what):
                status, output = self.run_cli(tls, *extra, ca=False, user=False, sender=sender)
                self.assertEqual(status, 2, output)
                self.assertIn(words, output)
        status, output = self.run_cli(tls, password=None)
        self.assertEqual(status, 2, output)
        self.assertIn("brak hasła do serwera poczty: ustaw zmienną ZESTAWNIK_SMTP_PASSWORD", output)
        self.assertEqual(self.received(tls), [])
        self.assertFalse(glob.glob(os.path.join(self.folder, "zestawnik *")))

    def test_plain_smtp_to_this_machine(self):
        calls = write_contest(self.folder, 2)
        plain = self.server()
        status, output = self.run_cli(plain, ca=False, user=False)
        self.assertEqual(status, 0, output)
        self.assertEqual([m[0] for m in self.received(plain)],
                         [[c.lower() + "@example.org"] for c in calls])

    def test_corrupted_record_sends_nothing_and_keeps_it(self):
        write_contest(self.folder, 2)
        server = self.tls_server()
        record = os.path.join(self.folder, RECORD)
        with open(record, "wb") as file:
            file.write(b"Q1AAA\tQ1AAA.txt\t0123456789abcdef\tsent\nto nie jest zapis\n")
        status, output = self.run_cli(server)
        self.assertEqual(status, 1, output)
        self.assertRegex(output, "Plik .*%s ma zły wiersz 2" % re.escape(RECORD))
        with open(record, "rb") as file:
            self.assertEqual(file.read(),
                             b"Q1AAA\tQ1AAA.txt\t0123456789abcdef\tsent\nto nie jest zapis\n")
        self.assertEqual(self.received(server), [])


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
