#!/usr/bin/env python3
"""Tests of cmake/checkincludes.py on small trees made for each case.

Each case is a tree of files and the target map the configure step would
write for it; the check must pass or name exactly the lines it expects.

usage: checkincludes_test.py [CHECKINCLUDES]
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, '..', '..', 'cmake', 'checkincludes.py')


def target(sources, links=(), interface=None, includes=(), exported=()):
    return {'sources': list(sources), 'links': list(links),
            'interface': list(links if interface is None else interface),
            'includes': list(includes), 'exported': list(exported)}


# The files every case shares: a library with a header, a second one, a
# program and a library without headers (a shared main).
FILES = {
    'src/core/core.h': '#pragma once\n',
    'src/core/core.cpp': '#include "core/core.h"\n',
    'src/extra/extra.h': '#pragma once\n',
    'src/extra/extra.cpp': '#include "extra/extra.h"\n',
    'src/main/main.cpp': '',
    'tools/tool/tool.h': '#pragma once\n',
    'tools/tool/tool.cpp': '#include "tool.h"\n',
}

CORE = target(['src/core/core.h', 'src/core/core.cpp'])
# extra's header including core's, for the cases where extra links core.
EXTRA_ON_CORE = {'src/extra/extra.h': '#pragma once\n#include "core/core.h"\n'}
EXTRA = target(['src/extra/extra.h', 'src/extra/extra.cpp'])
MAIN = target(['src/main/main.cpp'])
TOOL = target(['tools/tool/tool.h', 'tools/tool/tool.cpp'], exported=['tools/tool'])

CASES = [
    {
        'name': 'an include of a linked library passes',
        'files': {'src/app/app.cpp': '#include "core/core.h"\n'},
        'targets': {'core': CORE, 'app': target(['src/app/app.cpp'], ['core'])},
        'errors': [],
    },
    {
        'name': 'an include of a library not linked fails',
        'files': {'src/app/app.cpp': '#include "core/core.h"\n'},
        'targets': {'core': CORE, 'app': target(['src/app/app.cpp'])},
        'errors': ['src/app/app.cpp:1: core/core.h (target app) includes a header of core, which app does not link'],
    },
    {
        'name': 'a library reached through a public link of a linked one passes',
        'files': {'src/app/app.cpp': '#include "core/core.h"\n#include "extra/extra.h"\n', **EXTRA_ON_CORE},
        'targets': {'core': CORE, 'extra': target(EXTRA['sources'], ['core']),
                    'app': target(['src/app/app.cpp'], ['extra'])},
        'errors': [],
    },
    {
        'name': 'a linked library whose headers are not included fails',
        'files': {'src/app/app.cpp': '#include "core/core.h"\n'},
        'targets': {'core': CORE, 'extra': EXTRA, 'app': target(['src/app/app.cpp'], ['core', 'extra'])},
        'errors': ['target app links extra, whose headers none of its files include'],
    },
    {
        'name': 'an unused private link fails as well',
        'files': {'src/app/app.cpp': '#include "core/core.h"\n'},
        'targets': {'core': CORE, 'extra': EXTRA,
                    'app': target(['src/app/app.cpp'], ['core', 'extra'], ['core', '$<LINK_ONLY:extra>'])},
        'errors': ['target app links extra, whose headers none of its files include'],
    },
    {
        'name': 'a link used only by what the linked library passes on fails',
        'files': {'src/app/app.cpp': '#include "core/core.h"\n', **EXTRA_ON_CORE},
        'targets': {'core': CORE, 'extra': target(EXTRA['sources'], ['core']),
                    'app': target(['src/app/app.cpp'], ['core', 'extra'])},
        'errors': ['target app links extra, whose headers none of its files include'],
    },
    {
        'name': 'a linked library without headers passes',
        'files': {'src/app/app.cpp': '#include "core/core.h"\n'},
        'targets': {'core': CORE, 'main': MAIN, 'app': target(['src/app/app.cpp'], ['core', 'main'])},
        'errors': [],
    },
    {
        'name': 'an include in a test header no target lists counts for the target',
        'files': {'tests/app/app_test.cpp': '#include "fixture.h"\n',
                  'tests/app/fixture.h': '#include "core/core.h"\n'},
        'targets': {'core': CORE, 'app_tests': target(['tests/app/app_test.cpp'], ['core'])},
        'errors': [],
    },
    {
        'name': 'a bare header name is found in the folder its library hands on',
        'files': {'tests/tool/tool_test.cpp': '#include "tool.h"\n'},
        'targets': {'tool': TOOL, 'tool_tests': target(['tests/tool/tool_test.cpp'], ['tool'])},
        'errors': [],
    },
    {
        'name': 'a header under src that no target lists fails',
        'files': {'src/app/app.cpp': '#include "app/loose.h"\n', 'src/app/loose.h': '#pragma once\n'},
        'targets': {'app': target(['src/app/app.cpp'])},
        'errors': ['src/app/app.cpp:1: app/loose.h (target app) includes src/app/loose.h, which no target lists'],
    },
]


class CheckIncludesTest(unittest.TestCase):
    def run_case(self, case):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**FILES, **case['files']}.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, 'w', encoding='utf-8') as f:
                    f.write(text)
            absolute = lambda paths: [os.path.join(root, p) for p in paths]
            targets = {}
            for name, t in case['targets'].items():
                targets[name] = dict(t, dir=root, sources=absolute(t['sources']),
                                     includes=absolute(t['includes']), exported=absolute(t['exported']))
            map_path = os.path.join(root, 'targetmap.json')
            with open(map_path, 'w', encoding='utf-8') as f:
                json.dump(targets, f)
            done = subprocess.run([sys.executable, CHECK, map_path, root, os.path.join(root, 'src'),
                                   os.path.join(root, 'tests'), os.path.join(root, 'tools')],
                                  capture_output=True, text=True)
            return done.returncode, done.stdout.splitlines()

    def test_cases(self):
        for case in CASES:
            with self.subTest(case['name']):
                code, lines = self.run_case(case)
                self.assertEqual(lines, case['errors'])
                self.assertEqual(code, 1 if case['errors'] else 0)


if __name__ == '__main__':
    if len(sys.argv) > 1:
        CHECK = sys.argv.pop(1)
    unittest.main()
