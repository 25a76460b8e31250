"""Finds the plug-in's own state document inside a saved Ardour session file.

Ardour keeps a plug-in's state as a base64 <chunk> inside the plug-in's <Processor>; for a VST3
the chunk wraps the component and controller states, for a VST2 it is the plug-in's chunk as
is. Either way the plug-in's XML document sits in it as text, so it is found by its root tag
rather than by the wrappers' byte layouts.
"""

import base64
import xml.etree.ElementTree as ElementTree


class SessionStateError(ValueError):
    pass


def plugin_chunks(session_file, processor_name):
    """The decoded <chunk> payloads of every processor with the given name."""
    root = ElementTree.parse(session_file).getroot()
    chunks = []
    for processor in root.iter("Processor"):
        if processor.get("name") != processor_name:
            continue
        for chunk in processor.iter("chunk"):
            chunks.append(base64.b64decode("".join(chunk.text.split())))
    return chunks


def state_document(session_file, processor_name, root_tag):
    """The XML element with root_tag stored in the processor's chunk."""
    chunks = plugin_chunks(session_file, processor_name)
    if not chunks:
        raise SessionStateError("%s: no <chunk> for processor %s" % (session_file, processor_name))
    opening, closing = ("<" + root_tag).encode(), ("</" + root_tag + ">").encode()
    for data in chunks:
        start = data.find(opening)
        if start < 0:
            continue
        end = data.find(closing, start)
        # A document without children closes itself before the first NUL.
        stop = end + len(closing) if end >= 0 else data.find(b"\0", start)
        if stop < 0:
            stop = len(data)
        try:
            return ElementTree.fromstring(data[start:stop].decode("utf-8"))
        except (ElementTree.ParseError, UnicodeDecodeError) as e:
            raise SessionStateError("%s: state document of %s does not parse: %s" % (session_file, processor_name, e))
    raise SessionStateError("%s: no <%s> document in the chunk of %s (%d bytes: %r...)"
                            % (session_file, root_tag, processor_name, len(chunks[0]), chunks[0][:64]))
