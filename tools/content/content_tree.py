"""The shapes of the content format, for the scripts that write scenes and levels."""


def node(name, components=(), children=(), **kw):
    """A node: name first, then its other keys, components and children when there are any."""
    n = {"name": name}
    n.update(kw)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def comp(type_, **fields):
    """A component of the named type with its fields."""
    c = {"type": type_}
    c.update(fields)
    return c
