"""A mail server for tests: accepts every message on 127.0.0.1 at an
ephemeral port, prints the port, and for message N writes into the folder
given as its one argument:

  N.eml      the raw message as received
  N.txt      the envelope and the structure found by Python's email package
  N.part-K   the decoded payload of leaf part K (1-based)

Exits with status 3 when aiosmtpd is not installed.
"""
import asyncio
import email
import email.policy
import os
import sys

try:
    from aiosmtpd.smtp import SMTP
except ImportError:
    print("missing", flush=True)
    sys.exit(3)


class Sink:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        raw = envelope.original_content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        lines = ["mail_from " + envelope.mail_from]
        lines += ["rcpt " + address for address in envelope.rcpt_tos]
        for name in ("Date", "From", "To", "Subject", "MIME-Version"):
            values = message.get_all(name) or []
            lines.append("count %s %d" % (name, len(values)))
            for value in values:
                lines.append("header %s: %s" % (name, str(value)))
        if message["From"] is not None:
            for address in message["From"].addresses:
                lines.append("from_name " + address.display_name)
        if message["To"] is not None:
            lines.append("to_addresses %d" % len(message["To"].addresses))
        lines.append("content_type " + message.get_content_type())
        leaves = [part for part in message.walk() if not part.is_multipart()]
        for index, part in enumerate(leaves, 1):
            lines.append("part %d %s charset=%s cte=%s filename=%s" % (
                index, part.get_content_type(), part.get_content_charset() or "",
                part.get("Content-Transfer-Encoding", ""), part.get_filename() or ""))
            with open("%s.part-%d" % (base, index), "wb") as out:
                out.write(part.get_payload(decode=True) or b"")
        for defect in message.defects:
            lines.append("defect " + type(defect).__name__)
        with open(base + ".eml", "wb") as out:
            out.write(raw)
        # The report last: its presence says the message is complete.
        with open(base + ".tmp", "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
        os.rename(base + ".tmp", base + ".txt")
        return "250 OK"


async def main(folder):
    loop = asyncio.get_running_loop()
    sink = Sink(folder)
    server = await loop.create_server(
        lambda: SMTP(sink, hostname="localhost", data_size_limit=64 * 1024 * 1024),
        host="127.0.0.1", port=0)
    print(server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main(sys.argv[1]))
