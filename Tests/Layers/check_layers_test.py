#!/usr/bin/env python3
"""The layer check on small planted trees: each fault it must find, and the
spellings and places it must let pass."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

# A tree that keeps to the layers, in both spellings an include takes.
CLEAN = {
    "Src/Pellam/Base/Log.hpp": '#include "GS/Types.hpp"\n',
    "Src/Pellam/Base/Log.cpp": '#include "Log.hpp"\n#include <string>\n',
    "Src/Attributes/AttributeHandler.hpp": '#include "Pellam/Base/Log.hpp"\n',
    "Src/Library/Download/Fetcher.hpp": '#include "Pellam/Base/Log.hpp"\n',
    "Src/Bim/BimProperty/MetaInfo.hpp": '#include "../../Pellam/Base/Log.hpp"\n',
    "Src/Bim/ProjectImporter.hpp": '#include "BimProperty/MetaInfo.hpp"\n'
                                   '#include "Attributes/AttributeHandler.hpp"\n'
                                   '#include "Library/Download/Fetcher.hpp"\n',
    "Src/Library/ElementLists.hpp": '#include "Bim/ProjectImporter.hpp"\n#include "Download/Fetcher.hpp"\n',
    "Src/Pellam/Palette.hpp": "",
    "Src/Pellam/Verbs.cpp": '#include "Base/Log.hpp"\n#include "Library/ElementLists.hpp"\n'
                            '#include "Api/ACAPI.hpp"\n',
    "Host/Sim/Project.hpp": "",
}


class LayerCheckTest(unittest.TestCase):
    def check(self, planted):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**CLEAN, **planted}.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w") as f:
                    f.write(text)
            faults, folders = check_layers.scan(os.path.join(root, "Src"))
            return faults, folders

    def test_a_tree_that_keeps_to_the_layers_passes(self):
        faults, folders = self.check({})
        self.assertEqual(faults, [])
        self.assertEqual(folders["Bim"]["includes"], {"Bim/BimProperty", "Attributes", "Library/Download"})
        self.assertEqual(folders["Pellam"]["includes"], {"Pellam/Base", "Library"})

    def test_an_upward_include_fails_in_either_spelling(self):
        cases = [
            ("Src/Attributes/SlabTool.cpp", '#include "Bim/ProjectImporter.hpp"\n',
             "Src/Attributes/SlabTool.cpp:1: includes Bim/ProjectImporter.hpp, of Bim, which lies above Attributes"),
            ("Src/Pellam/Base/State.cpp", '#include "../Palette.hpp"\n',
             "Src/Pellam/Base/State.cpp:1: includes ../Palette.hpp, of Pellam, which lies above Pellam/Base"),
            ("Src/Bim/BimProperty/Walk.cpp", '#include "Bim/ProjectImporter.hpp"\n',
             "Src/Bim/BimProperty/Walk.cpp:1: includes Bim/ProjectImporter.hpp, of Bim, which lies above "
             "Bim/BimProperty"),
            ("Src/Library/Download/Copy.cpp", '#include "../ElementLists.hpp"\n',
             "Src/Library/Download/Copy.cpp:1: includes ../ElementLists.hpp, of Library, which lies above "
             "Library/Download"),
            ("Src/Bim/Update.cpp", '// the import\n#include <Library/ElementLists.hpp>\n',
             "Src/Bim/Update.cpp:2: includes Library/ElementLists.hpp, of Library, which lies above Bim"),
        ]
        for path, text, fault in cases:
            with self.subTest(path=path):
                faults, _ = self.check({path: text})
                self.assertIn(fault, faults)
                self.assertEqual(len([f for f in faults if "lies above" in f]), 1, faults)

    def test_two_folders_that_include_each_other_are_a_circle(self):
        faults, _ = self.check({"Src/Attributes/Slab.cpp": '#include "Library/ElementLists.hpp"\n'})
        self.assertIn("folders include each other round a circle: Attributes, Bim, Library", faults)

    def test_the_simulated_host_is_never_included(self):
        for include in ('"Sim/Project.hpp"', "<Sim/Project.hpp>", '"../../Host/Sim/Project.hpp"'):
            with self.subTest(include=include):
                faults, _ = self.check({"Src/Bim/Stories.cpp": f"#include {include}\n"})
                self.assertEqual(faults, [f"Src/Bim/Stories.cpp:1: includes the simulated host ({include[1:-1]})"])

    def test_a_folder_outside_the_order_fails(self):
        faults, _ = self.check({"Src/Extras/Tool.cpp": '#include "Pellam/Base/Log.hpp"\n'})
        self.assertEqual(faults, ["Src/Extras/Tool.cpp: its folder Extras has no place in the layer order"])

    def test_the_command_line_fails_on_a_fault_and_passes_without(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**CLEAN, "Src/Attributes/Up.cpp": '#include "Pellam/Palette.hpp"\n'}.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w") as f:
                    f.write(text)
            src = os.path.join(root, "Src")
            printed = io.StringIO()
            with contextlib.redirect_stdout(printed):
                self.assertEqual(check_layers.main(["check_layers.py", src]), 1)
            self.assertIn("Src/Attributes/Up.cpp:1: includes Pellam/Palette.hpp", printed.getvalue())
            os.remove(os.path.join(src, "Attributes/Up.cpp"))
            with contextlib.redirect_stdout(io.StringIO()):
                self.assertEqual(check_layers.main(["check_layers.py", src]), 0)


if __name__ == "__main__":
    unittest.main()
