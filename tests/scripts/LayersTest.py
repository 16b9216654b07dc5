#!/usr/bin/env python3
"""The layer check on small trees of its own: each fault it exists for is found, and a tree
without them passes."""
import os
import subprocess
import sys
import tempfile
import unittest

LAYERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "layers")

# Three libraries, low to high: base, middle (on base), top (on middle).
CMAKE = """velkado_library(lib_base Base DEPS Qt6::Core)
velkado_library(lib_middle Middle DEPS {middle})
velkado_library(lib_top Top DEPS {top})
"""


class LayersTest(unittest.TestCase):
    def run_layers(self, files, middle="lib_base", top="lib_middle", *options, cmake=""):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "CMakeLists.txt"), "w") as f:
                f.write(CMAKE.format(middle=middle, top=top) + cmake)
            for path, text in files.items():
                os.makedirs(os.path.join(folder, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(folder, path), "w") as f:
                    f.write(text)
            done = subprocess.run([sys.executable, LAYERS, "--check", "--source", folder, *options],
                                  capture_output=True, text=True)
            with open(os.path.join(folder, "CMakeLists.txt")) as f:
                return done.returncode, done.stdout, f.read()

    def tree(self, **changes):
        files = {
            "Base/Base.h": "#pragma once\n",
            "Base/Base.cpp": '#include "Base/Base.h"\n',
            "Middle/Middle.h": '#pragma once\n#include "Base/Base.h"\n',
            "Middle/Middle.cpp": '#include "Middle/Middle.h"\n',
            "Top/Top.cpp": '#include "Middle/Middle.h"\n',
        }
        files.update(changes)
        return files

    def test_a_reduced_tree_passes(self):
        rc, out, _ = self.run_layers(self.tree())
        self.assertEqual(rc, 0, out)
        self.assertIn("3 tiers: lib_top > lib_middle > lib_base", out)

    def test_the_faults_are_found(self):
        cases = [
            ("a low header that includes a higher one",
             dict(self.tree(**{"Base/Base.h": '#pragma once\n#include "Middle/Middle.h"\n'})), "lib_base", "lib_middle",
             "Base/Base.h:2: lib_base includes Middle/Middle.h of lib_middle"),
            ("an entry another one brings along",
             self.tree(**{"Top/Top.cpp": '#include "Base/Base.h"\n#include "Middle/Middle.h"\n'}), "lib_base",
             "lib_middle lib_base",
             "lib_top: lib_base (through lib_middle)"),
            ("an entry no include uses", self.tree(**{"Top/Top.cpp": '#include "Base/Base.h"\n'}), "lib_base",
             "lib_middle", "lib_top: lib_middle"),
        ]
        for name, files, middle, top, finding in cases:
            with self.subTest(name):
                rc, out, _ = self.run_layers(files, middle, top)
                self.assertEqual(rc, 1, out)
                self.assertIn(finding, out)

    def test_an_optional_include_is_not_counted(self):
        rc, out, _ = self.run_layers(self.tree(**{
            "Base/Table.h": '#pragma once\n#if __has_include("Top/Top.h")\n#include "Top/Top.h"\n#endif\n'}))
        self.assertEqual(rc, 0, out)

    def test_what_generated_files_include_counts_as_used(self):
        files = self.tree(**{"Platform/xml/XMLDoc.h": "#pragma once\n", "Platform/xml/XMLBindingModel.h": "#pragma once\n",
                             "Platform/xml/XMLDoc.cpp": '#include "Platform/xml/XMLDoc.h"\n'})
        xml = "velkado_library(platform_xml Platform/xml DEPS Qt6::Core)\n"
        rc, out, _ = self.run_layers(files, "lib_base", "lib_middle platform_xml",
                                     cmake=xml + "velkado_generate_xml_binding(lib_top Top/Document.txt)\n")
        self.assertEqual(rc, 0, out)
        rc, out, _ = self.run_layers(files, "lib_base", "lib_middle platform_xml", cmake=xml)
        self.assertEqual(rc, 1, out)
        self.assertIn("lib_top: platform_xml", out)

    def test_write_puts_the_reduced_deps_in_place(self):
        rc, out, cmake = self.run_layers(self.tree(), "lib_base", "lib_middle lib_base", "--write")
        self.assertEqual(rc, 1, out)
        self.assertIn("velkado_library(lib_top Top DEPS lib_middle)\n", cmake)
        self.assertIn("velkado_library(lib_middle Middle DEPS lib_base)\n", cmake)


if __name__ == "__main__":
    unittest.main()
