// LIST-MATERIAL-PROPERTIES: a JSON-like listing of every building material with
// its physical values and property definitions, written line by line into the
// host's report window.
#pragma once

void ListMaterialProperties();
