"""ezdxf's copy of a drawing: readfile, then saveas. Prints the seconds the
two took (wall clock, interpreter start and import left out) and the peak
memory of the process in kilobytes."""
import resource
import sys
import time

import ezdxf


def main(source, target):
    start = time.perf_counter()
    doc = ezdxf.readfile(source)
    doc.saveas(target)
    seconds = time.perf_counter() - start
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print(f"{seconds} {peak}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
