#!/usr/bin/python3
"""Reads one mail (RFC 5322 with MIME) from standard input with Python's own e-mail parser
and prints what a mail program would show, as JSON: the decoded headers and each leaf part
with its content type, transfer encoding, file name and decoded content."""
import base64
import email
import email.policy
import json
import sys

message = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
result = {"headers": {k: str(v) for k, v in message.items()}, "parts": []}
for part in message.walk():
    if part.is_multipart():
        continue
    payload = part.get_payload(decode=True) or b""
    entry = {"content_type": part.get_content_type(), "charset": part.get_content_charset() or "",
             "encoding": str(part.get("Content-Transfer-Encoding", "")), "filename": part.get_filename() or "",
             "disposition": part.get_content_disposition() or "", "base64": base64.b64encode(payload).decode()}
    if part.get_content_maintype() == "text":
        entry["text"] = payload.decode(part.get_content_charset() or "utf-8")
    result["parts"].append(entry)
print(json.dumps(result))
