#!/usr/bin/env python3
"""One signed request to the game's server, as its clients sign them: Ed25519 by openssl over
"HF1\\nMETHOD\\nTARGET\\nTIME\\nNONCE\\nSHA-256 of the body". Prints the status and the body.
  signed_request.py BASE_URL METHOD TARGET KEY.pem [BODY]
KEY.pem is an Ed25519 key made by `openssl genpkey -algorithm ed25519`."""
import hashlib
import secrets
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request


def main():
    base, method, target, key = sys.argv[1:5]
    body = sys.argv[5].encode() if len(sys.argv) > 5 else b""
    # The public key is the last 32 bytes of its DER form.
    der = subprocess.run(["openssl", "pkey", "-in", key, "-pubout", "-outform", "DER"],
                         check=True, capture_output=True).stdout
    stamp, nonce = str(int(time.time())), secrets.token_hex(16)
    text = "\n".join(["HF1", method, target, stamp, nonce, hashlib.sha256(body).hexdigest()])
    # openssl signs Ed25519 only in one go, from a file.
    with tempfile.NamedTemporaryFile() as f:
        f.write(text.encode())
        f.flush()
        sig = subprocess.run(["openssl", "pkeyutl", "-sign", "-inkey", key, "-rawin", "-in", f.name],
                             check=True, capture_output=True).stdout
    req = urllib.request.Request(base + target, data=body if method == "POST" else None, method=method, headers={
        "X-HF-Key": der[-32:].hex(), "X-HF-Time": stamp, "X-HF-Nonce": nonce, "X-HF-Signature": sig.hex(),
        "Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(req, timeout=10) as r:
            status, answer = r.status, r.read().decode()
    except urllib.error.HTTPError as e:
        status, answer = e.code, e.read().decode()
    print(status, answer)


if __name__ == "__main__":
    main()
