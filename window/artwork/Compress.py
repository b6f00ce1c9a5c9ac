# Writes IN compressed as one zlib stream (best compression) to OUT; the reader
# inflates its built-in pictures when it registers them.
import sys
import zlib

with open(sys.argv[1], "rb") as source:
    data = zlib.compress(source.read(), 9)
with open(sys.argv[2], "wb") as target:
    target.write(data)
