#pragma once
#include "HashTable.hpp"
