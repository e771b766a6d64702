#!/usr/bin/env python3
"""Draws the libraries under src/ from the code's own includes and checks that
the arrows point one way.

Every folder under src/ that holds C++ files is one library. A library uses
another when one of its files includes a header of the other. The check fails
when two folders hold headers of the same name (which one an include finds
would depend on the order of the include paths) or when the uses form a
cycle (a library that includes from a layer above it). With --draw it prints
each library with the libraries it uses, lowest first.

    check-layers.py [--draw] [SOURCE_TOP]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def libraries(src):
    """Folder (relative to src) -> its C++ files."""
    folders = {}
    for path in sorted(src.rglob('*')):
        if path.suffix in ('.h', '.cpp') and path.is_file():
            folders.setdefault(path.parent.relative_to(src).as_posix(), []).append(path)
    return folders


def uses(folders):
    """Folder -> folders whose headers it includes; and headers found twice."""
    owner, twice = {}, []
    for folder, files in folders.items():
        for path in files:
            if path.suffix == '.h':
                if path.name in owner:
                    twice.append(f'{path.name}: {owner[path.name]} and {folder}')
                owner[path.name] = folder
    graph = {folder: set() for folder in folders}
    for folder, files in folders.items():
        for path in files:
            for header in INCLUDE.findall(path.read_text(encoding='utf-8')):
                used = owner.get(pathlib.PurePosixPath(header).name)
                if used and used != folder:
                    graph[folder].add(used)
    return graph, twice


def layered(graph):
    """The folders lowest first, or the folders of a cycle."""
    order, state = [], {}

    def visit(folder, trail):
        if state.get(folder) == 'done':
            return None
        if state.get(folder) == 'open':
            return trail[trail.index(folder):] + [folder]
        state[folder] = 'open'
        for used in sorted(graph[folder]):
            cycle = visit(used, trail + [folder])
            if cycle:
                return cycle
        state[folder] = 'done'
        order.append(folder)
        return None

    for folder in sorted(graph):
        cycle = visit(folder, [])
        if cycle:
            return None, cycle
    return order, None


def main(argv):
    draw = '--draw' in argv
    rest = [a for a in argv if a != '--draw']
    top = pathlib.Path(rest[0]) if rest else pathlib.Path(__file__).resolve().parent.parent
    graph, twice = uses(libraries(top / 'src'))
    order, cycle = layered(graph)
    failed = False
    for pair in twice:
        print(f'check-layers: a header of one name in two folders: {pair}', file=sys.stderr)
        failed = True
    if cycle:
        print('check-layers: these libraries include from each other: '
              + ' -> '.join(cycle), file=sys.stderr)
        failed = True
    if failed:
        return 1
    if draw:
        for folder in order:
            used = ', '.join(sorted(graph[folder], key=order.index)) or '-'
            print(f'{folder:24} uses {used}')
    else:
        print(f'check-layers: {len(order)} libraries, every include points down')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
