# The test programs' python3: one interpreter per test program that has
# imported ezdxf and Pillow once, and forks a fresh child for each run, so
# that a reader script costs a fork instead of a start and those imports.
# Each child gets the caller's standard streams, folder, environment and
# arguments, runs the script or `-c` code as its own main module and reports
# its exit status; what one run changes dies with its child.
#
# Run as: reader_server.py <socket name> <folder> <owner pid>, by the
# client (src/PythonClient.cpp). The socket is in the abstract namespace;
# the server exits when the owner process or the folder is gone. A whole
# test run's server, shared by its programs, is owned by the CTest process;
# owner 0 (a run whose CTest process was not found) exits when the folder is
# gone or no run was asked of it for a minute.
import array
import builtins
import gc
import os
import signal
import socket
import struct
import sys
import traceback
import types

# The scripts see the interpreter's own search path, not this file's folder.
if sys.path and sys.path[0] == os.path.dirname(os.path.abspath(__file__)):
    del sys.path[0]
basePath = list(sys.path)


def preload():
    for name in ("ezdxf", "ezdxf.math", "ezdxf.render", "PIL.Image"):
        try:
            __import__(name)
        except Exception:
            pass


def receive(connection):
    """The request: (the three standard streams, folder, arguments, environment)."""
    fds = array.array("i")
    data, ancillary, _, _ = connection.recvmsg(65536, socket.CMSG_SPACE(3 * fds.itemsize))
    for level, kind, payload in ancillary:
        if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
            fds.frombytes(payload[: len(payload) - (len(payload) % fds.itemsize)])
    if len(data) < 4:
        raise ValueError("short request")
    (size,) = struct.unpack("=I", data[:4])
    data = data[4:]
    while len(data) < size:
        more = connection.recv(size - len(data))
        if not more:
            raise ValueError("short request")
        data += more
    fields = [field.decode("utf-8", "surrogateescape") for field in data.split(b"\0")]
    folder, argumentCount = fields[0], int(fields[1])
    arguments = fields[2 : 2 + argumentCount]
    environment = dict(entry.split("=", 1) for entry in fields[2 + argumentCount :] if "=" in entry)
    if len(fds) != 3:
        raise ValueError("no standard streams")
    return list(fds), folder, arguments, environment


def runRequest(arguments):
    """Runs python3's arguments (a script and its arguments, or -c code); the exit status."""
    main = types.ModuleType("__main__")
    main.__dict__["__builtins__"] = builtins
    sys.modules["__main__"] = main
    try:
        if arguments and arguments[0] == "-c":
            if len(arguments) < 2:
                print("Argument expected for the -c option", file=sys.stderr)
                return 2
            sys.argv = ["-c"] + arguments[2:]
            sys.path[:] = [""] + basePath
            exec(compile(arguments[1], "<string>", "exec"), main.__dict__)
        else:
            if not arguments:
                print("reader_server: no script given", file=sys.stderr)
                return 2
            script = arguments[0]
            sys.argv = list(arguments)
            sys.path[:] = [os.path.dirname(os.path.abspath(script))] + basePath
            main.__dict__["__file__"] = script
            try:
                with open(script, "rb") as source:
                    text = source.read()
            except OSError as error:
                shown = os.path.join(os.getcwd(), script)
                print(f"{sys.executable}: can't open file {shown!r}: [Errno {error.errno}] {error.strerror}",
                      file=sys.stderr)
                return 2
            code = compile(text, script, "exec")
            exec(code, main.__dict__)
        return 0
    except SystemExit as exit:
        if exit.code is None:
            return 0
        if isinstance(exit.code, int):
            return exit.code & 0xFF
        print(exit.code, file=sys.stderr)
        return 1
    except BaseException:
        # The run's own frames, as python3 shows them.
        kind, error, trace = sys.exc_info()
        traceback.print_exception(kind, error, trace.tb_next)
        return 1


def child(connection, fds, folder, arguments, environment):
    for target, fd in enumerate(fds):
        os.dup2(fd, target)
        os.close(fd)
    os.chdir(folder)
    os.environ.clear()
    os.environ.update(environment)
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    signal.signal(signal.SIGCHLD, signal.SIG_DFL)
    connection.sendall(b"S")
    status = runRequest(arguments)
    try:
        sys.stdout.flush()
    except BaseException:
        status = status or 120
    try:
        sys.stderr.flush()
    except BaseException:
        pass
    try:
        connection.sendall(struct.pack("=i", status))
    finally:
        os._exit(status)


def serve(name, folder, owner):
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind("\0" + name)
    # Clients may connect now; they are answered once the imports are done.
    listener.listen(64)
    preload()
    # What the imports made is shared with every child: a collection in a
    # child would write to each of those objects' headers and copy every
    # page of them. Frozen, collections pass them over.
    gc.collect()
    gc.freeze()
    listener.settimeout(1.0)
    # Children are never waited for: their status comes over their connection.
    signal.signal(signal.SIGCHLD, signal.SIG_IGN)
    idle = 0
    while True:
        try:
            connection, _ = listener.accept()
        except socket.timeout:
            idle += 1
            try:
                if owner:
                    os.kill(owner, 0)
                elif idle >= 60:
                    return
                if not os.path.isdir(folder):
                    return
            except OSError:
                return
            continue
        idle = 0
        connection.settimeout(None)
        try:
            request = receive(connection)
        except Exception:
            connection.close()
            continue
        if os.fork() == 0:
            try:
                listener.close()
                child(connection, *request)
            finally:
                os._exit(1)
        for fd in request[0]:
            os.close(fd)
        connection.close()


if __name__ == "__main__":
    serve(sys.argv[1], sys.argv[2], int(sys.argv[3]))
