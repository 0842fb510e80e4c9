#pragma once
// What one key of the preference store holds, as it lies in the file. The column is declared
// INTEGER, but SQLite keeps a text that is not a number as text, and another tool may have
// put a real or a blob there.

#include <string>

namespace engine {

struct StoredValue {
    enum class Type { Absent, Integer, Real, Text, Blob };

    Type type = Type::Absent;
    long long integer = 0;  // when Integer
    double real = 0.0;      // when Real
    std::string bytes;      // when Text or Blob
};

}  // namespace engine
