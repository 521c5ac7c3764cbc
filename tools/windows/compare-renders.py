#!/usr/bin/env python3
"""Compares two renders of tarnwick-render (raw 32-bit floats) sample by sample and reports the largest
difference; fails when the lengths differ or a difference exceeds the tolerance.

Usage: compare-renders.py REFERENCE OTHER
"""
import sys
from array import array

# powf and expf may round their last bit differently in two C libraries; the filters carry such a
# difference along but keep it far below this.
TOLERANCE = 1e-5


def read_floats(path):
    samples = array("f")
    with open(path, "rb") as file:
        samples.frombytes(file.read())
    return samples


def main(reference_path, other_path):
    reference, other = read_floats(reference_path), read_floats(other_path)
    if len(reference) != len(other) or not reference:
        print(f"the renders hold {len(reference)} and {len(other)} samples")
        return 1

    differences = [abs(a - b) for a, b in zip(reference, other)]
    largest = max(differences)
    differing = sum(1 for difference in differences if difference != 0.0)
    print(f"largest difference between {reference_path} and {other_path}: {largest:.3g} "
          f"({differing} of {len(reference)} samples differ, tolerance {TOLERANCE:g})")
    return 0 if largest <= TOLERANCE else 1


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
