/*
 * The taskbar button's progress through the shell's ITaskbarList3. The COM
 * library is loaded at run time, when the first progress is shown, so that
 * the program starts on systems without it and imports nothing new; the
 * interface itself exists from Windows 7 on, and where it does not the
 * button simply shows no progress.
 */
#include "ui/taskbar_win32.h"

#include <shobjidl.h>

namespace {

typedef HRESULT(WINAPI* CoInitializeExFunction)(LPVOID, DWORD);
typedef HRESULT(WINAPI* CoCreateInstanceFunction)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);

ITaskbarList3* taskbar = nullptr;
bool taskbarTried = false;

template <typename Function>
Function Find(HMODULE module, const char* name)
{
    // Through the generic function pointer type, which converts to any other.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The taskbar, made on first use; null where it cannot be.
ITaskbarList3* Taskbar()
{
    if (taskbarTried)
        return taskbar;
    taskbarTried = true;
    HMODULE com = LoadLibraryA("ole32.dll");
    if (com == nullptr)
        return nullptr;
    const auto initialise = Find<CoInitializeExFunction>(com, "CoInitializeEx");
    const auto create = Find<CoCreateInstanceFunction>(com, "CoCreateInstance");
    // S_FALSE: COM was already initialised on this thread, which is fine.
    if (initialise == nullptr || create == nullptr || FAILED(initialise(nullptr, COINIT_APARTMENTTHREADED)))
        return nullptr;
    void* made = nullptr;
    if (FAILED(create(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &made)) ||
        made == nullptr)
        return nullptr;
    ITaskbarList3* list = static_cast<ITaskbarList3*>(made);
    if (FAILED(list->HrInit())) {
        list->Release();
        return nullptr;
    }
    taskbar = list;
    return taskbar;
}

}  // namespace

void ShowTaskbarProgress(HWND window, long long done, long long total)
{
    ITaskbarList3* list = Taskbar();
    if (list == nullptr || total <= 0)
        return;
    list->SetProgressValue(window, static_cast<ULONGLONG>(done < 0 ? 0 : done), static_cast<ULONGLONG>(total));
}

void ClearTaskbarProgress(HWND window)
{
    if (taskbar != nullptr)
        taskbar->SetProgressState(window, TBPF_NOPROGRESS);
}

void ReleaseTaskbar()
{
    if (taskbar != nullptr)
        taskbar->Release();
    taskbar = nullptr;
}
