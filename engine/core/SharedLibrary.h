#pragma once

namespace engine {

// A shared library opened at run time instead of by the loader before main. It is never closed:
// what was made through it (fonts, chunks, handles) may live until exit. A failure to open it, or
// a missing entry point, is logged under the area's name with what the run goes without.
class SharedLibrary {
public:
  // bindNow binds every symbol at the opening (on the thread that opens it) instead of at first call.
  SharedLibrary(const char* area, const char* file, bool bindNow, const char* without);

  bool isOpen() const { return _handle != nullptr; }

  // The entry point of that name into entry; false (logged) when the library has none.
  template <class F>
  bool Find(const char* name, F& entry) const {
    entry = reinterpret_cast<F>(Symbol(name));
    return entry != nullptr;
  }

private:
  void* Symbol(const char* name) const;

  const char* _area;
  const char* _file;
  void* _handle = nullptr;
};

}  // namespace engine
