#!/usr/bin/python3
"""ladder-cli serve against python3-pymodbus clients, on a free port of 127.0.0.1.

The program: X0 drives timer T0 K30000 (its time grows while X0 is on), M0
drives Y1, X1 drives Y2. Eight clients at once each write and read back a
relay of their own while they all see one client's write drive Y1; requests
that are malformed or ask for what is not served get Modbus exceptions; a
client that sends part of a request and then a byte now and then holds up
neither the scans nor the others; SIGTERM stops the server.
"""
import os
import re
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

try:
    from pymodbus.client import ModbusTcpClient
except ModuleNotFoundError as missing:
    # Debian's pymodbus imports serial_asyncio (python3-serial-asyncio) without depending on it.
    print("a module of the pymodbus client is missing (" + str(missing) + "): skipped")
    sys.exit(77)

CLI = sys.argv[1]
PROGRAM_TEXT = """\
0 1:X0: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:T0:K30000
1 1:M0: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:Y1:
2 1:X1: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:Y2:
"""
X0, X1, Y1_INPUT, Y2_INPUT, M_COILS, T0_TIME = 0, 1, 1, 2, 2000, 0


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def soon(read, want, what):
    """Waits up to 2 s (two hundred scans) for read() to give want."""
    for _ in range(40):
        if read() == want:
            return
        time.sleep(0.05)
    raise AssertionError(f"{what}: expected {want}, read {read()}")


def start_server(folder):
    text = os.path.join(folder, "p.txt")
    program = os.path.join(folder, "p.lad")
    with open(text, "w") as f:
        f.write(PROGRAM_TEXT)
    subprocess.run([CLI, "build", text, program], check=True)
    server = subprocess.Popen([CLI, "serve", program, "--listen", "127.0.0.1:0"],
                              stdout=subprocess.PIPE, text=True)
    first = server.stdout.readline()
    found = re.match(r"serving .* on 127\.0\.0\.1:(\d+), a scan every 10 ms", first)
    check(found, f"the first line names the address: {first!r}")
    return server, int(found.group(1))


def frame(transaction, pdu):
    return struct.pack(">HHHB", transaction, 0, len(pdu) + 1, 1) + pdu


def raw_answer(port, data):
    """Sends bytes on a connection of its own; the PDU of the answer."""
    with socket.create_connection(("127.0.0.1", port), timeout=2) as s:
        s.sendall(data)
        header = s.recv(7, socket.MSG_WAITALL)
        length = struct.unpack(">H", header[4:6])[0]
        return s.recv(length - 1, socket.MSG_WAITALL)


def several_clients_at_once(port):
    clients = [ModbusTcpClient("127.0.0.1", port=port) for _ in range(8)]
    for client in clients:
        check(client.connect(), "every client connects")
    failures = []

    def work(number, client):
        try:
            for round_ in range(50):
                value = (round_ + number) % 2 == 0
                check(not client.write_coil(M_COILS + 10 + number, value, slave=1).isError(),
                      "a write of M is answered")
                read = client.read_coils(M_COILS + 10 + number, 1, slave=1)
                check(read.bits[0] == value, f"client {number} reads back its M{10 + number}")
        except Exception as error:  # reported by the main thread
            failures.append(f"client {number}: {error}")

    threads = [threading.Thread(target=work, args=(n, c)) for n, c in enumerate(clients)]
    for thread in threads:
        thread.start()
    clients[0].write_coil(M_COILS, True, slave=1)
    for thread in threads:
        thread.join()
    check(not failures, "; ".join(failures))
    for number, client in enumerate(clients):
        soon(lambda: client.read_discrete_inputs(Y1_INPUT, 1, slave=1).bits[0], True,
             f"client {number} sees M0 drive Y1")
        client.close()


def exceptions(port):
    client = ModbusTcpClient("127.0.0.1", port=port)
    check(client.connect(), "connects")
    for what, answer, code in [
        ("coil 500, between X and Y", client.read_coils(500, 1, slave=1), 2),
        ("a write of Y0 (coil 1000)", client.write_coil(1000, True, slave=1), 2),
        ("holding registers", client.read_holding_registers(0, 1, slave=1), 1),
        ("input register 300", client.read_input_registers(300, 1, slave=1), 2),
    ]:
        check(answer.isError() and answer.exception_code == code,
              f"{what}: exception {code}, got {answer}")
    client.close()
    for what, pdu, want in [
        ("read coils a byte short", bytes([0x01, 0x00, 0x00, 0x00]), bytes([0x81, 0x03])),
        ("read coils, quantity 0", bytes([0x01, 0x00, 0x00, 0x00, 0x00]), bytes([0x81, 0x03])),
        ("an unknown function", bytes([0x41, 0x01, 0x02]), bytes([0xC1, 0x01])),
        ("write coil 0x1234", bytes([0x05, 0x00, 0x00, 0x12, 0x34]), bytes([0x85, 0x03])),
    ]:
        got = raw_answer(port, frame(7, pdu))
        check(got == want, f"{what}: answered {got.hex()}, not {want.hex()}")
    # A request sent in two pieces is answered once whole.
    whole = frame(9, bytes([0x02, 0x00, 0x02, 0x00, 0x01]))
    with socket.create_connection(("127.0.0.1", port), timeout=2) as s:
        s.sendall(whole[:4])
        time.sleep(0.1)
        s.sendall(whole[4:])
        check(s.recv(64)[7:9] == bytes([0x02, 0x01]), "the two pieces read Y2")


def stalled_client(port):
    client = ModbusTcpClient("127.0.0.1", port=port)
    check(client.connect(), "connects")
    client.write_coil(X0, True, slave=1)
    stalled = socket.create_connection(("127.0.0.1", port))
    request = frame(3, bytes([0x04, 0x00, 0x00, 0x00, 0x01]))
    stalled.sendall(request[:8])  # the header and the function code
    time.sleep(0.2)

    def t0_time():
        answer = client.read_input_registers(T0_TIME, 1, slave=1)
        check(not answer.isError(), f"T0's time is answered while a client stalls: {answer}")
        return answer.registers[0]

    started, start_wall = t0_time(), time.monotonic()
    answered = 0
    # A byte now and then, further apart than the second after which a scan
    # loop that waited on this client would give up catching up.
    for byte in request[8:10]:
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            check(not client.read_coils(X0, 1, slave=1).isError(), "the other client is answered")
            answered += 1
            time.sleep(0.05)
        stalled.sendall(bytes([byte]))
    wall = time.monotonic() - start_wall
    advanced = (t0_time() - started) / 10  # seconds, T0 counts 100 ms
    # The scans ran all along: the program's clock kept up with the wall
    # clock (within half, for a loaded machine).
    check(advanced >= wall / 2, f"T0 ran {advanced:.1f} s of {wall:.1f} s while a client stalled")
    stalled.sendall(request[10:])
    stalled.settimeout(2)
    check(stalled.recv(64)[7] == 0x04, "the stalled client's request is answered once whole")
    stalled.close()
    client.close()
    print(f"T0 ran {advanced:.1f} s of {wall:.1f} s while a client stalled; "
          f"{answered} requests of another client answered meanwhile")


def main():
    with tempfile.TemporaryDirectory() as folder:
        server, port = start_server(folder)
        try:
            several_clients_at_once(port)
            exceptions(port)
            stalled_client(port)
        finally:
            server.send_signal(signal.SIGTERM)
            rest, _ = server.communicate(timeout=10)
        check(server.returncode == 0, f"SIGTERM ends the server with 0, not {server.returncode}")
        check(re.match(r"stopped after \d+ scans and \d+ requests", rest), f"last line: {rest!r}")
        print("pymodbus clients served on port", port, "-", rest.strip())


if __name__ == "__main__":
    main()
