#!/usr/bin/env python3
"""Checks that the build graph says what the code includes.

Every file of a target may include, in quotes, only headers of its own target
and of the targets it reaches through its links: those it links (publicly or
privately) and, from them on, what each passes on publicly. A header under
src/ that no target lists is an error too, since nothing then says who may
include it; one of the tests or tools that no target lists is read as part of
each target that includes it. The other way round, a target links only what
its files include: a library of the tree that a target links (publicly or
privately) and none of whose headers its files include is an error too. A
library without headers (a main shared by programs) has nothing to include
and is linked for what it defines. Reads the map cmake/MirekaTargetMap.cmake
writes at configure time.

usage: checkincludes.py TARGETMAP SOURCE_DIR [INCLUDE_DIR...]
Prints one line per wrong include or unused link and exits with 1 when there
is any.
"""

import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LINK_ONLY = re.compile(r'^\$<LINK_ONLY:(.*)>$')
HEADER = re.compile(r'\.(h|hh|hpp|hxx)$')


def reachable(name, targets):
    """The targets whose headers name's files may include."""
    seen = {name}
    # The first step follows every link of the target, private ones too;
    # later steps follow what each target passes on, and a private link of a
    # static library (written $<LINK_ONLY:...>) passes on no headers.
    # (An interface library's links are all passed on.)
    todo = [l for l in targets[name]['links'] + targets[name]['interface'] if l in targets]
    while todo:
        t = todo.pop()
        if t in seen:
            continue
        seen.add(t)
        for l in targets[t]['interface']:
            if LINK_ONLY.match(l):
                continue
            if l in targets and l not in seen:
                todo.append(l)
    return seen


def direct_links(name, targets):
    """The targets of the tree that name links itself, public or private."""
    links = set()
    for l in targets[name]['links'] + targets[name]['interface']:
        m = LINK_ONLY.match(l)
        l = m.group(1) if m else l
        if l in targets and l != name:
            links.add(l)
    return links


def has_headers(name, targets):
    return any(HEADER.search(s) for s in targets[name]['sources'])


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[1], encoding='utf-8') as f:
        targets = json.load(f)
    source_dir = os.path.realpath(argv[2])
    src = os.path.join(source_dir, 'src')
    include_dirs = [os.path.realpath(d) for d in argv[3:]]

    owners = {}
    for name, t in targets.items():
        for s in t['sources']:
            owners.setdefault(os.path.realpath(s), set()).add(name)

    def search_path(name, allowed):
        """The folders a file of name is compiled with, as the compiler
        searches them: the target's own, then those the targets it reaches
        hand on, then the tree's folders given on the command line."""
        dirs = list(targets[name].get('includes', []))
        for t in sorted(allowed):
            dirs += targets[t].get('exported', [])
        return dirs + include_dirs

    def resolve(path, name, dirs):
        candidates = [os.path.join(os.path.dirname(path), name)]
        candidates += [os.path.join(d, name) for d in dirs]
        return next((os.path.realpath(c) for c in candidates if os.path.isfile(c)), None)

    errors = []
    for name in sorted(targets):
        allowed = reachable(name, targets)
        dirs = search_path(name, allowed)
        # A header of the tests or tools that no target lists is read as
        # part of the target that includes it.
        todo = [os.path.realpath(s) for s in targets[name]['sources']]
        read = set()
        used = set()
        while todo:
            path = todo.pop()
            if path in read or not path.startswith(source_dir + os.sep) or not os.path.isfile(path):
                continue
            read.add(path)
            with open(path, encoding='utf-8', errors='replace') as f:
                lines = f.readlines()
            for number, line in enumerate(lines, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                found = resolve(path, m.group(1), dirs)
                where = '%s:%d' % (os.path.relpath(path, source_dir), number)
                if found is None:
                    continue  # a header from outside the tree
                owner = owners.get(found)
                if owner is None:
                    if found.startswith(src + os.sep):
                        errors.append('%s: %s (target %s) includes %s, which no target lists'
                                      % (where, m.group(1), name, os.path.relpath(found, source_dir)))
                    elif found.startswith(source_dir + os.sep):
                        todo.append(found)
                    continue
                used |= owner
                if owner & allowed:
                    continue
                errors.append('%s: %s (target %s) includes a header of %s, which %s does not link'
                              % (where, m.group(1), name, ' or '.join(sorted(owner)), name))
        for link in sorted(direct_links(name, targets) - used):
            if has_headers(link, targets):
                errors.append('target %s links %s, whose headers none of its files include'
                              % (name, link))
    for e in sorted(set(errors)):
        print(e)
    if errors:
        print('%d include(s) or link(s) the build graph does not allow' % len(set(errors)), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
