"""An FTP server for tests: pyftpdlib on 127.0.0.1 at an ephemeral port,
serving the folder given as its first argument to user "anna" (password
"secret", every right) and to anonymous users (read only); prints the port.
"--masquerade ADDRESS" makes its 227 replies name that address.

Exits with status 3 when pyftpdlib is not installed.
"""
import logging
import sys

try:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
except ImportError:
    print("missing", flush=True)
    sys.exit(3)


def main():
    folder = sys.argv[1]
    authorizer = DummyAuthorizer()
    authorizer.add_user("anna", "secret", folder, perm="elradfmwMT")
    authorizer.add_anonymous(folder)
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.permit_foreign_addresses = False
    if "--masquerade" in sys.argv:
        handler.masquerade_address = sys.argv[sys.argv.index("--masquerade") + 1]
    logging.basicConfig(level=logging.ERROR)
    logging.getLogger("pyftpdlib").setLevel(logging.ERROR)
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
