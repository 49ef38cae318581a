#!/usr/bin/python3
"""A local SMTP server for the mail test: prints "READY <port>", writes each received message
as JSON (envelope, decoded headers and body, and how many lines did not end with CR LF on the
wire) to the file named by its argument, and stops when its standard input closes."""
import email
import email.policy
import json
import socket
import sys

from aiosmtpd.controller import Controller


class Sink:
    def __init__(self, out):
        self.out = out

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "to": str(message["To"]),
            "subject": str(message["Subject"]),
            "body": message.get_content().replace("\r\n", "\n"),
            "bare_line_feeds": raw.count(b"\n") - raw.count(b"\r\n"),
        }
        with open(self.out, "w", encoding="utf-8") as f:
            json.dump(record, f)
        return "250 Message accepted"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    port = free_port()
    controller = Controller(Sink(sys.argv[1]), hostname="127.0.0.1", port=port)
    controller.start()
    print(f"READY {port}", flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
