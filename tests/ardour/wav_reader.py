"""Reads the mono WAV files that Ardour records and bounces into lists of floats.

Ardour writes 32-bit float WAV by default; integer PCM is read too, scaled to -1..1, so that a
changed session format still gives comparable numbers.
"""

import array
import struct
import sys

FORMAT_PCM = 1
FORMAT_FLOAT = 3
FORMAT_EXTENSIBLE = 0xFFFE


class WavError(ValueError):
    pass


def read_wav(path):
    """Returns (sample rate, list of channels, each a list of floats)."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[0:4] not in (b"RIFF", b"RF64") or data[8:12] != b"WAVE":
        raise WavError("%s: not a RIFF/WAVE file" % path)
    fmt = None
    samples = None
    pos = 12
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if chunk == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
            if fmt[0] == FORMAT_EXTENSIBLE and len(body) >= 26:
                fmt = (struct.unpack("<H", body[24:26])[0],) + fmt[1:]
        elif chunk == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise WavError("%s: no fmt or data chunk" % path)
    code, channels, rate, _, _, bits = fmt
    if code == FORMAT_FLOAT and bits == 32:
        values = array.array("f")
        values.frombytes(samples[:len(samples) // 4 * 4])
        scale = 1.0
    elif code == FORMAT_PCM and bits in (16, 32):
        values = array.array("h" if bits == 16 else "i")
        values.frombytes(samples[:len(samples) // (bits // 8) * (bits // 8)])
        scale = 1.0 / (1 << (bits - 1))
    elif code == FORMAT_PCM and bits == 24:
        values = [int.from_bytes(samples[i:i + 3], "little", signed=True) for i in range(0, len(samples) - 2, 3)]
        scale = 1.0 / (1 << 23)
    else:
        raise WavError("%s: unsupported sample format %d with %d bits" % (path, code, bits))
    if sys.byteorder != "little" and isinstance(values, array.array):
        values.byteswap()
    return rate, [[v * scale for v in values[c::channels]] for c in range(channels)]


def read_channels(paths):
    """Reads Ardour's one-file-per-channel sources ("name%L.wav", "name%R.wav") in order."""
    channels = []
    rate = None
    for path in paths:
        file_rate, file_channels = read_wav(path)
        if rate is not None and file_rate != rate:
            raise WavError("%s: rate %d differs from %d" % (path, file_rate, rate))
        rate = file_rate
        channels.extend(file_channels)
    return rate, channels
