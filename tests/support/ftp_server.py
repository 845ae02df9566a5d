"""A guest-only FTP server on 127.0.0.1 for the tests, in active mode only.

Usage: ftp_server.py ROOT LOG
Serves ROOT read-only to the anonymous user on a free port, prints the port
on the first line of its output, and appends every command it answers to LOG
("USER anonymous", "TYPE I", "CWD /pub", ...). Passive mode is refused, so a
client that does not connect actively fails. A file whose name begins with
"truncated" is announced one kilobyte larger than it is, so a client sees the
transfer end early.
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, log_path = os.path.realpath(sys.argv[1]), sys.argv[2]
logging.basicConfig(level=logging.CRITICAL)


class Handler(FTPHandler):
    def log_cmd(self, cmd, arg, respcode, respstr):
        # Paths as the client sees them, from the served root.
        if arg and arg.startswith(root):
            arg = arg[len(root):] or "/"
        with open(log_path, "a") as log:
            log.write(f"{cmd} {arg}".rstrip() + f" -> {respcode}\n")

    def ftp_PASV(self, line):
        self.respond("502 Passive mode is not offered here.")

    def ftp_EPSV(self, line):
        self.respond("502 Passive mode is not offered here.")

    def ftp_SIZE(self, path):
        if os.path.basename(path).startswith("truncated") and os.path.isfile(path):
            self.respond("213 %d" % (os.path.getsize(path) + 1024))
            return path
        return super().ftp_SIZE(path)


# Every command is logged, also those the handler answers itself.
Handler.log_cmds_list = list(Handler.proto_cmds)
authorizer = DummyAuthorizer()
authorizer.add_anonymous(root)
Handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
