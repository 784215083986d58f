/* A client that knows only the Windows declarations of the COM types: it
   loads the module, gets the class factory, creates the control, finds
   StartRecord by name and invokes it. Plain C with its own declarations. */
#include <dlfcn.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int32_t HRESULT;
typedef uint16_t WCHAR;
typedef struct { uint32_t Data1; uint16_t Data2, Data3; uint8_t Data4[8]; } GUID;
/* Four 16-bit fields put the union at offset 8; the two pointers of rec make it 16 bytes with
   64-bit pointers, so the whole is 24. */
typedef struct {
  uint16_t vt, r1, r2, r3;
  union { int32_t lVal; int16_t iVal; double dblVal; void* ptr; struct { void* a; void* b; } rec; } u;
} VARIANT;
typedef struct { VARIANT* rgvarg; int32_t* rgdispidNamedArgs; uint32_t cArgs, cNamedArgs; } DISPPARAMS;

typedef struct IUnknownVtbl IUnknownVtbl;
typedef struct { const struct IClassFactoryVtbl* v; } IClassFactory;
typedef struct { const struct IDispatchVtbl* v; } IDispatch;
/* The order of the entries is the contract: a call goes through the slot's position, not its name.
   The first three are IUnknown's, so QueryInterface, AddRef and Release must stay in front here
   and in IDispatchVtbl. */
struct IClassFactoryVtbl {
  HRESULT (*QueryInterface)(IClassFactory*, const GUID*, void**);
  uint32_t (*AddRef)(IClassFactory*);
  uint32_t (*Release)(IClassFactory*);
  HRESULT (*CreateInstance)(IClassFactory*, void*, const GUID*, void**);
  HRESULT (*LockServer)(IClassFactory*, int32_t);
};
struct IDispatchVtbl {
  HRESULT (*QueryInterface)(IDispatch*, const GUID*, void**);
  uint32_t (*AddRef)(IDispatch*);
  uint32_t (*Release)(IDispatch*);
  HRESULT (*GetTypeInfoCount)(IDispatch*, uint32_t*);
  HRESULT (*GetTypeInfo)(IDispatch*, uint32_t, uint32_t, void**);
  HRESULT (*GetIDsOfNames)(IDispatch*, const GUID*, WCHAR**, uint32_t, uint32_t, int32_t*);
  HRESULT (*Invoke)(IDispatch*, int32_t, const GUID*, uint32_t, uint16_t, DISPPARAMS*, VARIANT*, void*, uint32_t*);
};

static const GUID CLSID_Quillo = {0xA544A43C, 0x6118, 0x451C, {0xB4, 0x82, 0xB9, 0x8D, 0x1B, 0x64, 0xD4, 0x94}};
static const GUID IID_IClassFactory = {0x00000001, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
static const GUID IID_IDispatch = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
static const GUID IID_NULL_ = {0, 0, 0, {0}};

/* Returns 1 from the enclosing function, so it fits only where an int is returned, and the first
   failure ends the run. */
#define CHECK(cond)                                                  \
  do {                                                               \
    if (!(cond)) {                                                   \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
      return 1;                                                      \
    }                                                                \
  } while (0)

int main(int argc, char** argv) {
  CHECK(argc == 2);
  /* Checked before anything is loaded, since a wrong layout would make every later call pass
     garbage. The numbers hold for 64-bit pointers. */
  CHECK(sizeof(GUID) == 16 && sizeof(VARIANT) == 24 && offsetof(VARIANT, u) == 8 && sizeof(DISPPARAMS) == 24);
  setenv("QUILLO_AUDIO", "null", 1);
  void* module = dlopen(argv[1], RTLD_NOW);
  CHECK(module);
  HRESULT (*getClassObject)(const GUID*, const GUID*, void**) =
      (HRESULT (*)(const GUID*, const GUID*, void**))dlsym(module, "DllGetClassObject");
  HRESULT (*canUnload)(void) = (HRESULT (*)(void))dlsym(module, "DllCanUnloadNow");
  WCHAR* (*allocString)(const WCHAR*) = (WCHAR * (*)(const WCHAR*)) dlsym(module, "SysAllocString");
  void (*freeString)(WCHAR*) = (void (*)(WCHAR*))dlsym(module, "SysFreeString");
  CHECK(getClassObject && canUnload && allocString && freeString);

  IClassFactory* factory = NULL;
  CHECK(getClassObject(&CLSID_Quillo, &IID_IClassFactory, (void**)&factory) == 0);
  IDispatch* control = NULL;
  CHECK(factory->v->CreateInstance(factory, NULL, &IID_IDispatch, (void**)&control) == 0);
  factory->v->Release(factory);
  /* The factory is already released, so the 1 (S_FALSE) can only come from the control. */
  CHECK(canUnload() == 1); /* the control is alive */

  static const WCHAR name[] = {'S', 't', 'a', 'r', 't', 'R', 'e', 'c', 'o', 'r', 'd', 0};
  WCHAR* bstr = allocString(name);
  /* StartRecord has 11 characters of 2 bytes, hence 22; the terminating zero is not counted. The
     prefix is the 32-bit word just before the pointer. */
  CHECK(((const uint32_t*)bstr)[-1] == 22); /* byte length before the text */
  int32_t dispid = 0;
  CHECK(control->v->GetIDsOfNames(control, &IID_NULL_, &bstr, 1, 0x409, &dispid) == 0);
  freeString(bstr);
  CHECK(dispid == 1);

  VARIANT time;
  memset(&time, 0, sizeof time);
  time.vt = 3; /* VT_I4 */
  time.u.lVal = 2000;
  DISPPARAMS params = {&time, NULL, 1, 0};
  VARIANT result;
  /* Filled with junk so that the vt of 0 read afterwards must have been written by Invoke. */
  memset(&result, 0xAB, sizeof result);
  CHECK(control->v->Invoke(control, dispid, &IID_NULL_, 0x409, 1, &params, &result, NULL, NULL) == 0);
  CHECK(result.vt == 0); /* no result: VT_EMPTY */

  DISPPARAMS none = {NULL, NULL, 0, 0};
  /* A caller that wants no result may pass a null result pointer, and one without arguments null
     arrays. */
  CHECK(control->v->Invoke(control, 2, &IID_NULL_, 0x409, 1, &none, NULL, NULL, NULL) == 0);
  /* Release returns the references left: 0 means that this was the last one, after which the
     module reports 0 (S_OK), ready to unload. */
  CHECK(control->v->Release(control) == 0);
  CHECK(canUnload() == 0);
  puts("ok");
  return 0;
}
