#!/usr/bin/env python3
"""Checks that the build graph says what the code includes.

Every file of a target may include, in quotes, only headers of its own target
and of the targets it reaches through its links: those it links (publicly or
privately) and, from them on, what each passes on publicly. A header under
src/ that no target lists is an error too, since nothing then says who may
include it; one of the tests or tools that no target lists is read as part of
each target that includes it. Reads the map cmake/MirekaTargetMap.cmake writes at configure time.

usage: checkincludes.py TARGETMAP SOURCE_DIR [INCLUDE_DIR...]
Prints one line per wrong include and exits with 1 when there is any.
"""

import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LINK_ONLY = re.compile(r'^\$<LINK_ONLY:(.*)>$')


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

    def resolve(path, name):
        candidates = [os.path.join(os.path.dirname(path), name)]
        candidates += [os.path.join(d, name) for d in include_dirs]
        return next((os.path.realpath(c) for c in candidates if os.path.isfile(c)), None)

    errors = []
    for name in sorted(targets):
        allowed = reachable(name, targets)
        # A header of the tests or tools that no target lists is read as
        # part of the target that includes it.
        todo = [os.path.realpath(s) for s in targets[name]['sources']]
        read = set()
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
                found = resolve(path, m.group(1))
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
                if owner & allowed:
                    continue
                errors.append('%s: %s (target %s) includes a header of %s, which %s does not link'
                              % (where, m.group(1), name, ' or '.join(sorted(owner)), name))
    for e in sorted(set(errors)):
        print(e)
    if errors:
        print('%d include(s) the build graph does not allow' % len(set(errors)), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
