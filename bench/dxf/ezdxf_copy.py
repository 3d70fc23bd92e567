"""ezdxf's copy of a drawing: readfile, then saveas. Prints the CPU and the
wall seconds the two took (interpreter start and import left out) and the
peak memory of the whole process in megabytes."""
import resource
import sys
import time

import ezdxf


def main(source, target):
    cpu = time.process_time()
    start = time.perf_counter()
    doc = ezdxf.readfile(source)
    doc.saveas(target)
    seconds = time.perf_counter() - start
    cpu = time.process_time() - cpu
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024 / 1e6
    print(f"{cpu} {seconds} {peak}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
