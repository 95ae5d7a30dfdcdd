#!/usr/bin/env python3
"""What an Authenticode signature carries, read from the signed image itself: its signing
time, the value its signer signed, and the RFC 3161 time stamp over that value with the
time and the imprint the stamp gives. Only DER as osslsigncode writes it is read: a form
this does not know is said to be one (Unreadable), never guessed at.
"""
import calendar
import struct

SECURITY_DIRECTORY = 4
PE32 = 0x10B

SEQUENCE, SET, OCTET_STRING, OBJECT = 0x30, 0x31, 0x04, 0x06
UTC_TIME, GENERALIZED_TIME = 0x17, 0x18
CONTEXT_0, CONTEXT_1 = 0xA0, 0xA1


def oid(dotted):
    """The DER content octets of an object identifier."""
    numbers = [int(part) for part in dotted.split(".")]
    encoded = bytearray([40 * numbers[0] + numbers[1]])
    for number in numbers[2:]:
        chunk = [number & 0x7F]
        number >>= 7
        while number:
            chunk.append(0x80 | (number & 0x7F))
            number >>= 7
        encoded += bytes(reversed(chunk))
    return bytes(encoded)


SIGNING_TIME = oid("1.2.840.113549.1.9.5")
TIME_STAMP_TOKEN = oid("1.3.6.1.4.1.311.3.3.1")  # an RFC 3161 token, as osslsigncode -ts adds it
TST_INFO = oid("1.2.840.113549.1.9.16.1.4")
DIGESTS = {oid("1.3.14.3.2.26"): "sha1", oid("2.16.840.1.101.3.4.2.1"): "sha256",
           oid("2.16.840.1.101.3.4.2.2"): "sha384", oid("2.16.840.1.101.3.4.2.3"): "sha512"}


class Unreadable(Exception):
    """The signature is not in a form this reads."""


def element(data, position, end=None):
    """The DER element at POSITION: (tag, start of its content, end of its content, POSITION)."""
    end = len(data) if end is None else end
    if position + 2 > end:
        raise Unreadable("it ends inside an element")
    tag, length = data[position], data[position + 1]
    if tag & 0x1F == 0x1F:
        raise Unreadable("it holds a tag of more than one byte")
    start = position + 2
    if length & 0x80:
        count = length & 0x7F
        if count == 0 or count > 4:
            raise Unreadable("it holds a length that is not DER")
        length = int.from_bytes(data[start:start + count], "big")
        start += count
    if start + length > end:
        raise Unreadable("an element runs past the end of what holds it")
    return tag, start, start + length, position


def whole(data, part):
    """The bytes of an element, its tag and length included."""
    return data[part[3]:part[2]]


def children(data, start, end):
    """The elements between START and END, each as (tag, start, end)."""
    found = []
    while start < end:
        child = element(data, start, end)
        found.append(child)
        start = child[2]
    return found


def expect(found, tag, what):
    if found[0] != tag:
        raise Unreadable(f"{what} is not where it should be")
    return found


def signed_data(data, start=0, end=None):
    """The elements of the SignedData inside the ContentInfo at START."""
    info = children(data, *expect(element(data, start, end), SEQUENCE, "the content info")[1:3])
    if len(info) < 2 or info[1][0] != CONTEXT_0:
        raise Unreadable("the content info holds no signed data")
    inner = expect(element(data, info[1][1], info[1][2]), SEQUENCE, "the signed data")
    return children(data, inner[1], inner[2])


def signer_info(data, signed):
    """The elements of the one SignerInfo of a SignedData."""
    signers = [part for part in signed if part[0] == SET][-1:]
    if not signers:
        raise Unreadable("it has no signer")
    infos = children(data, signers[0][1], signers[0][2])
    if len(infos) != 1:
        raise Unreadable(f"it has {len(infos)} signers, not one")
    return children(data, *expect(infos[0], SEQUENCE, "the signer")[1:3])


def attributes(data, tagged):
    """The attributes of an [0] or [1] attribute set: {object identifier: [value elements]}."""
    found = {}
    for attribute in children(data, tagged[1], tagged[2]):
        parts = children(data, attribute[1], attribute[2])
        if len(parts) == 2 and parts[0][0] == OBJECT and parts[1][0] == SET:
            found[data[parts[0][1]:parts[0][2]]] = children(data, parts[1][1], parts[1][2])
    return found


def seconds(data, time):
    """A UTCTime or GeneralizedTime element as seconds since 1970."""
    tag, start, end = time[:3]
    text = data[start:end].decode("ascii")
    if tag == UTC_TIME:
        year = int(text[:2])
        text = str(1900 + year if year >= 50 else 2000 + year) + text[2:]
    elif tag != GENERALIZED_TIME:
        raise Unreadable("a time is neither a UTCTime nor a GeneralizedTime")
    if not text.endswith("Z") or len(text) < 15:
        raise Unreadable(f"the time '{text}' is not in UTC")
    fields = [int(text[i:j]) for i, j in ((0, 4), (4, 6), (6, 8), (8, 10), (10, 12), (12, 14))]
    return calendar.timegm(tuple(fields))


def pkcs7_of(image):
    """The PKCS#7 signature in the certificate table of the PE image open as IMAGE (bytes),
    or None when it has none. Reads the headers and the table alone."""
    head = image.read(4096)
    (pe,) = struct.unpack_from("<I", head, 0x3C)
    if head[pe:pe + 4] != b"PE\0\0":
        raise Unreadable("the image has no PE header")
    optional = pe + 24
    (magic,) = struct.unpack_from("<H", head, optional)
    directories = optional + (96 if magic == PE32 else 112)
    offset, size = struct.unpack_from("<II", head, directories + 8 * SECURITY_DIRECTORY)
    if size == 0:
        return None
    image.seek(offset)
    table = image.read(size)
    length, _revision, _kind = struct.unpack_from("<IHH", table)
    return table[8:length]


def readable(read):
    """READ, with what a malformed DER makes Python raise said as Unreadable."""
    def reading(self, data):
        if data is None:
            raise Unreadable("there is none")
        try:
            read(self, data)
        except (IndexError, ValueError, struct.error) as error:
            raise Unreadable(f"it is malformed ({error})") from error
    return reading


class Carried:
    """What the signature of one image carries."""

    @readable
    def __init__(self, pkcs7):
        signer = signer_info(pkcs7, signed_data(pkcs7))
        signed_attributes = [part for part in signer if part[0] == CONTEXT_0]
        values = [part for part in signer if part[0] == OCTET_STRING]
        if not values:
            raise Unreadable("its signer holds no signature value")
        # The value the signer signed: a time stamp is made over it.
        self.signature_value = pkcs7[values[0][1]:values[0][2]]
        self.signing_time = None
        if signed_attributes:
            times = attributes(pkcs7, signed_attributes[0]).get(SIGNING_TIME)
            if times:
                self.signing_time = seconds(pkcs7, times[0])
        self.token = None
        unsigned = [part for part in signer if part[0] == CONTEXT_1]
        if unsigned:
            tokens = attributes(pkcs7, unsigned[0]).get(TIME_STAMP_TOKEN)
            if tokens:
                self.token = whole(pkcs7, tokens[0])


class TimeStamp:
    """An RFC 3161 time-stamp token: its time, the digest it stamps and how that was made."""

    @readable
    def __init__(self, token):
        signed = signed_data(token)
        content = [part for part in signed if part[0] == SEQUENCE]
        if not content:
            raise Unreadable("the time stamp holds no content")
        kind, wrapped = children(token, content[0][1], content[0][2])[:2]
        if token[kind[1]:kind[2]] != TST_INFO:
            raise Unreadable("the time stamp's content is not a TSTInfo")
        octets = expect(element(token, wrapped[1], wrapped[2]), OCTET_STRING, "the TSTInfo")
        info = children(token, *expect(element(token, octets[1], octets[2]), SEQUENCE, "the TSTInfo")[1:3])
        imprint = children(token, info[2][1], info[2][2])
        algorithm = children(token, imprint[0][1], imprint[0][2])[0]
        self.digest_name = DIGESTS.get(token[algorithm[1]:algorithm[2]])
        if self.digest_name is None:
            raise Unreadable("the time stamp's digest algorithm is not one this knows")
        self.imprint = token[imprint[1][1]:imprint[1][2]]
        self.time = seconds(token, info[4])
        # The certificates the token carries, its signer's among them.
        self.certificates = []
        for part in signed:
            if part[0] == CONTEXT_0:
                self.certificates = [whole(token, child) for child in children(token, part[1], part[2])]
        # Its signer by issuer and serial number; one named by its key identifier instead
        # is not looked for.
        stamper = signer_info(token, signed)
        self.signer_serial = None
        if stamper[1][0] == SEQUENCE:
            identifier = children(token, stamper[1][1], stamper[1][2])
            if len(identifier) == 2:
                self.signer_serial = token[identifier[1][1]:identifier[1][2]]

    def signer_certificate(self):
        """The DER certificate of the time stamp's signer, found by its serial number, or None."""
        for certificate in self.certificates:
            tbs = children(certificate, *element(certificate, element(certificate, 0)[1])[1:3])
            serial = tbs[1] if tbs[0][0] == CONTEXT_0 else tbs[0]
            if certificate[serial[1]:serial[2]] == self.signer_serial:
                return certificate
        return None
