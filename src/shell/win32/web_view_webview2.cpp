// The page in Microsoft Edge WebView2, as installed on the system. Only what needs WebView2
// lives here; the bridge, the origin check, the navigation rule and the embedded files'
// answers are the shared code of src/shell/.

#include "app/system_clock.h"
#include "core/crash_reloads.h"
#include "core/diagnostics.h"
#include "shell/page_bridge_script.h"
#include "shell/page_load_gate.h"
#include "shell/page_request.h"
#include "shell/win32/ui_thread.h"
#include "shell/win32/web_view.h"
#include "platform/win32/com_pointer.h"
#include "platform/win32/os_error.h"
#include "platform/win32/wide_text.h"

#include <WebView2.h>
#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace ostavel {
namespace {

// One COM callback of WebView2 around a function.
template <typename Interface, const IID& kIid, typename... Args>
class Callback final : public Interface {
public:
    explicit Callback(std::function<HRESULT(Args...)> body) : body_(std::move(body)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, kIid)) return E_NOINTERFACE;
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return body_(args...); }

private:
    std::function<HRESULT(Args...)> body_;
    ULONG refs_ = 1;
};

struct ReleaseHandler {
    void operator()(IUnknown* handler) const { handler->Release(); }
};
template <typename Interface>
using Handler = std::unique_ptr<Interface, ReleaseHandler>;

// A new callback for the call it is passed to, which keeps its own reference. The arguments are
// named, not deduced: a lambda is no std::function.
template <typename Interface, const IID& kIid, typename... Args>
Handler<Interface> callback(std::type_identity_t<std::function<HRESULT(Args...)>> body) {
    return Handler<Interface>(new Callback<Interface, kIid, Args...>(std::move(body)));
}

// Takes a reference to `object` into `held`.
template <typename Interface>
void hold(IUnknown* object, const IID& iid, ComPointer<Interface>& held) {
    object->QueryInterface(iid, held.out());
}

std::string taken(LPWSTR text) {
    std::string utf8 = text != nullptr ? narrow(text) : std::string();
    CoTaskMemFree(text);
    return utf8;
}

// The paths of the files the engine handed over with a message: the page posts a drop's File
// objects along with it, and only the engine knows where they are. Entries that are no file
// (null, or any other object) tell nothing.
std::vector<std::string> files_with(ICoreWebView2WebMessageReceivedEventArgs* args) {
    std::vector<std::string> paths;
    ComPointer<ICoreWebView2WebMessageReceivedEventArgs2> args2;
    hold(args, IID_ICoreWebView2WebMessageReceivedEventArgs2, args2);
    ComPointer<ICoreWebView2ObjectCollectionView> objects;
    if (args2.get() == nullptr ||
        FAILED(args2->get_AdditionalObjects(reinterpret_cast<ICoreWebView2ObjectCollectionView**>(objects.out()))) ||
        objects.get() == nullptr)
        return paths;
    UINT32 count = 0;
    if (FAILED(objects->get_Count(&count))) return paths;
    for (UINT32 i = 0; i < count; ++i) {
        ComPointer<IUnknown> object;
        if (FAILED(objects->GetValueAtIndex(i, reinterpret_cast<IUnknown**>(object.out()))) || object.get() == nullptr)
            continue;
        ComPointer<ICoreWebView2File> file;
        hold(object.get(), IID_ICoreWebView2File, file);
        LPWSTR path = nullptr;
        if (file.get() == nullptr || FAILED(file->get_Path(&path))) continue;
        if (std::string utf8 = taken(path); !utf8.empty()) paths.push_back(std::move(utf8));
    }
    return paths;
}

// A failure that arrives after start-up has returned, where no caller is left to hand it to.
[[noreturn]] void give_up(const std::string& why) {
    report("error while running the application: " + why);
    MessageBoxW(nullptr, widen("Ostavel stops: " + why).c_str(), L"Ostavel", MB_OK | MB_ICONERROR);
    ExitProcess(1);
}

// The web view's profile lives with the user's local data, not beside the program.
std::wstring profile_folder() {
    PWSTR local = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local)))
        folder = local + std::wstring(L"\\Ostavel\\WebView2");
    CoTaskMemFree(local);
    return folder;
}

// The dock window's timer that loads the page again after a crash that came soon after the last.
constexpr UINT_PTR kReloadTimer = 0x4f52;

// Work posted to the dock window, run once the message being handled has returned.
UINT later_message() {
    static const UINT message = RegisterWindowMessageW(L"Ostavel.WebView2.Later");
    return message;
}

class EdgeWebView final : public WebView {
public:
    EdgeWebView(HWND window, PageBridge& bridge)
        : window_(window), bridge_(bridge), resting_(!IsWindowVisible(window)), gate_([this](const std::string& script) {
              if (browser_ && browser_->view.get() != nullptr) browser_->view->ExecuteScript(widen(script).c_str(), nullptr);
          }) {
        // The view follows its window: shown, hidden and moved with it.
        SetWindowSubclass(window_, follow_window, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    ~EdgeWebView() override {
        RemoveWindowSubclass(window_, follow_window, 0);
        KillTimer(window_, kReloadTimer);
        close_browser();
    }
    EdgeWebView(const EdgeWebView&) = delete;
    EdgeWebView& operator=(const EdgeWebView&) = delete;

    // Starts the browser process; the view is made once it is up, later, on the UI thread.
    HRESULT start() {
        std::wstring profile = profile_folder();
        return CreateCoreWebView2EnvironmentWithOptions(
            nullptr, profile.empty() ? nullptr : profile.c_str(), nullptr,
            callback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                     IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
                     ICoreWebView2Environment*>([this](HRESULT result, ICoreWebView2Environment* environment) {
                if (FAILED(result) || environment == nullptr) give_up("the web view could not be started");
                browser_.emplace();
                hold(environment, IID_ICoreWebView2Environment, browser_->environment);
                environment->CreateCoreWebView2Controller(
                    window_, callback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                      IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT,
                                      ICoreWebView2Controller*>(
                                 [this](HRESULT created, ICoreWebView2Controller* controller) {
                                     if (FAILED(created) || controller == nullptr)
                                         give_up("the web view could not be created");
                                     configure(controller);
                                     return S_OK;
                                 })
                                 .get());
                return S_OK;
            })
                .get());
    }

    void fit(const RECT& client) override {
        client_ = client;
        if (ICoreWebView2Controller* controller = this->controller()) controller->put_Bounds(client);
    }

    void take_focus() override {
        if (ICoreWebView2Controller* controller = this->controller()) {
            controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
        }
    }

    void run_script(std::string script) override {
        run_on_ui_thread([this, script = std::move(script)]() mutable { gate_.submit(std::move(script)); });
    }

    // Runs `work` on the UI thread after the message being handled has returned: some calls
    // (a dialog's modal loop, closing the view) are not allowed inside WebView2's handlers.
    void later(std::function<void()> work) {
        auto* queued = new std::function<void()>(std::move(work));
        if (!PostMessageW(window_, later_message(), 0, reinterpret_cast<LPARAM>(queued))) delete queued;
    }

private:
    // A browser process and the view it shows: made together, and made anew together when
    // that process ends.
    struct Browser {
        ComPointer<ICoreWebView2Environment> environment;
        ComPointer<ICoreWebView2Controller> controller;
        ComPointer<ICoreWebView2> view;
    };

    ICoreWebView2Controller* controller() const { return browser_ ? browser_->controller.get() : nullptr; }

    static LRESULT CALLBACK follow_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                          DWORD_PTR data) {
        auto* self = reinterpret_cast<EdgeWebView*>(data);
        if (message == later_message()) {
            auto* work = reinterpret_cast<std::function<void()>*>(lparam);
            (*work)();
            delete work;
            return 0;
        }
        switch (message) {
            case WM_WINDOWPOSCHANGING:
                // Awake before the window shows, so that its first frame is the page's.
                if ((reinterpret_cast<const WINDOWPOS*>(lparam)->flags & SWP_SHOWWINDOW) != 0) self->wake();
                break;
            case WM_WINDOWPOSCHANGED:
                if ((reinterpret_cast<const WINDOWPOS*>(lparam)->flags & SWP_HIDEWINDOW) != 0) self->rest();
                break;
            case WM_TIMER:
                if (wparam != kReloadTimer) break;
                KillTimer(window, kReloadTimer);
                self->load_page();
                return 0;
            case WM_MOVE:
                // Popups of the page (a <select>'s list, the input method's window) open where
                // the view now is.
                if (ICoreWebView2Controller* controller = self->controller())
                    controller->NotifyParentWindowPositionChanged();
                break;
            default:
                break;
        }
        return DefSubclassProc(window, message, wparam, lparam);
    }

    // The dock is hidden: the view stops drawing, and its page sleeps (timers, animations) and
    // gives memory back. Where the page cannot sleep, it is at least asked to use less memory
    // (Microsoft advises one or the other, as suspending lowers it already).
    void rest() {
        resting_ = true;
        ICoreWebView2Controller* controller = this->controller();
        if (controller == nullptr) return;
        controller->put_IsVisible(FALSE);
        ComPointer<ICoreWebView2_3> view;
        hold(browser_->view.get(), IID_ICoreWebView2_3, view);
        if (view.get() == nullptr) return;
        view->TrySuspend(callback<ICoreWebView2TrySuspendCompletedHandler, IID_ICoreWebView2TrySuspendCompletedHandler,
                                  HRESULT, BOOL>([this](HRESULT result, BOOL suspended) {
                             if (resting_ && SUCCEEDED(result) && !suspended)
                                 set_memory_target(COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_LOW);
                             return S_OK;
                         }).get());
    }

    void wake() {
        resting_ = false;
        ICoreWebView2Controller* controller = this->controller();
        if (controller == nullptr) return;
        ComPointer<ICoreWebView2_3> view;
        hold(browser_->view.get(), IID_ICoreWebView2_3, view);
        if (view.get() != nullptr) view->Resume();
        if (memory_lowered_) set_memory_target(COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_NORMAL);
        controller->put_IsVisible(TRUE);
    }

    void set_memory_target(COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL level) {
        if (!browser_) return;
        ComPointer<ICoreWebView2_19> view;
        hold(browser_->view.get(), IID_ICoreWebView2_19, view);
        if (view.get() == nullptr) return;  // a runtime older than the setting
        if (SUCCEEDED(view->put_MemoryUsageTargetLevel(level)))
            memory_lowered_ = level == COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_LOW;
    }

    void configure(ICoreWebView2Controller* controller) {
        hold(controller, IID_ICoreWebView2Controller, browser_->controller);
        controller->get_CoreWebView2(reinterpret_cast<ICoreWebView2**>(browser_->view.out()));
        ICoreWebView2* view = browser_->view.get();
        // Transparent under the page (alpha 0 or 255 only); the window itself draws nothing.
        ComPointer<ICoreWebView2Controller2> controller2;
        hold(controller, IID_ICoreWebView2Controller2, controller2);
        if (controller2.get() != nullptr) controller2->put_DefaultBackgroundColor(COREWEBVIEW2_COLOR{0, 0, 0, 0});
        ComPointer<ICoreWebView2Settings> settings;
        if (SUCCEEDED(view->get_Settings(reinterpret_cast<ICoreWebView2Settings**>(settings.out())))) {
            settings->put_AreDefaultContextMenusEnabled(FALSE);
            settings->put_AreDefaultScriptDialogsEnabled(FALSE);
#ifdef NDEBUG
            settings->put_AreDevToolsEnabled(FALSE);
            settings->put_IsZoomControlEnabled(FALSE);
            settings->put_IsStatusBarEnabled(FALSE);
            ComPointer<ICoreWebView2Settings3> settings3;
            hold(settings.get(), IID_ICoreWebView2Settings3, settings3);
            if (settings3.get() != nullptr) settings3->put_AreBrowserAcceleratorKeysEnabled(FALSE);
#endif
        }
        view->AddScriptToExecuteOnDocumentCreated(widen(kPageBridgeScript).c_str(), nullptr);
        serve_page();
        guard_navigation();
        view->add_WebMessageReceived(
            callback<ICoreWebView2WebMessageReceivedEventHandler, IID_ICoreWebView2WebMessageReceivedEventHandler,
                     ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs*>(
                [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
                    LPWSTR source = nullptr;
                    LPWSTR text = nullptr;
                    args->get_Source(&source);
                    if (FAILED(args->TryGetWebMessageAsString(&text))) text = nullptr;
                    std::string from = taken(source);
                    if (text != nullptr) bridge_.receive(from, taken(text), files_with(args));
                    return S_OK;
                })
                .get(),
            nullptr);
        view->add_NavigationCompleted(
            callback<ICoreWebView2NavigationCompletedEventHandler, IID_ICoreWebView2NavigationCompletedEventHandler,
                     ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs*>(
                [this](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
                    BOOL success = FALSE;
                    if (FAILED(args->get_IsSuccess(&success)) || !success) return S_OK;
                    gate_.page_loaded();
                    // Loading woke the page; the hidden dock lets it sleep again.
                    if (resting_) rest();
                    return S_OK;
                })
                .get(),
            nullptr);
        controller->put_Bounds(client_);
        if (resting_) {
            rest();
        } else {
            wake();
        }
        view->Navigate(widen(kUiStartPage).c_str());
    }

    // The embedded files under our own host, from memory.
    void serve_page() {
        ICoreWebView2* view = browser_->view.get();
        std::wstring filter = L"https://" + widen(kUiOrigin.host) + L"/*";
        view->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
        view->add_WebResourceRequested(
            callback<ICoreWebView2WebResourceRequestedEventHandler, IID_ICoreWebView2WebResourceRequestedEventHandler,
                     ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs*>(
                [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
                    ComPointer<ICoreWebView2WebResourceRequest> request;
                    LPWSTR uri = nullptr;
                    if (FAILED(args->get_Request(reinterpret_cast<ICoreWebView2WebResourceRequest**>(request.out()))) ||
                        FAILED(request->get_Uri(&uri)))
                        return S_OK;
                    std::string address = taken(uri);
                    auto path = page_path_of(address, kUiOrigin);
                    PageResponse answer = answer_page_request(embedded_ui_files(), path.value_or(""));
                    ComPointer<IStream> body;
                    *reinterpret_cast<IStream**>(body.out()) = SHCreateMemStream(
                        reinterpret_cast<const BYTE*>(answer.body.data()), static_cast<UINT>(answer.body.size()));
                    ComPointer<ICoreWebView2WebResourceResponse> response;
                    browser_->environment->CreateWebResourceResponse(
                        body.get(), answer.status, widen(answer.reason).c_str(), widen(answer.header_lines()).c_str(),
                        reinterpret_cast<ICoreWebView2WebResourceResponse**>(response.out()));
                    if (response.get() != nullptr) args->put_Response(response.get());
                    return S_OK;
                })
                .get(),
            nullptr);
    }

    // Our own page only; no new windows; a page or a browser that ended is brought back.
    void guard_navigation() {
        ICoreWebView2* view = browser_->view.get();
        view->add_NavigationStarting(
            callback<ICoreWebView2NavigationStartingEventHandler, IID_ICoreWebView2NavigationStartingEventHandler,
                     ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*>(
                [](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
                    LPWSTR uri = nullptr;
                    args->get_Uri(&uri);
                    if (!allow_navigation(taken(uri), kUiOrigin)) args->put_Cancel(TRUE);
                    return S_OK;
                })
                .get(),
            nullptr);
        view->add_NewWindowRequested(
            callback<ICoreWebView2NewWindowRequestedEventHandler, IID_ICoreWebView2NewWindowRequestedEventHandler,
                     ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs*>(
                [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
                    args->put_Handled(TRUE);
                    return S_OK;
                })
                .get(),
            nullptr);
        view->add_ProcessFailed(
            callback<ICoreWebView2ProcessFailedEventHandler, IID_ICoreWebView2ProcessFailedEventHandler, ICoreWebView2*,
                     ICoreWebView2ProcessFailedEventArgs*>(
                [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
                    COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
                    if (FAILED(args->get_ProcessFailedKind(&kind))) return S_OK;
                    recover(kind);
                    return S_OK;
                })
                .get(),
            nullptr);
    }

    // A browser process that ended took the view with it: both are made anew. A page whose
    // process ended is loaded again. Either way the scripts wait for the new page. Other
    // processes (GPU, utilities) come back by themselves.
    void recover(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
        if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
            report("the web view's browser process ended; starting it again");
            gate_.page_lost();
            later([this] {
                close_browser();
                if (HRESULT started = start(); FAILED(started))
                    give_up("the web view could not be started again: " +
                            os_error_text(static_cast<unsigned long>(started)));
            });
        } else if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED) {
            gate_.page_lost();
            // At once, unless the page keeps ending its process: then after a wait.
            auto wait = crash_reloads_.wait_after_crash();
            if (wait.count() == 0) {
                report("the page's process ended; loading the page again");
                load_page();
            } else {
                report(crash_wait_report(wait));
                SetTimer(window_, kReloadTimer, static_cast<UINT>(wait.count()), nullptr);
            }
        }
    }

    void load_page() {
        if (browser_ && browser_->view.get() != nullptr) browser_->view->Navigate(widen(kUiStartPage).c_str());
    }

    void close_browser() {
        if (ICoreWebView2Controller* controller = this->controller()) controller->Close();
        browser_.reset();
        memory_lowered_ = false;
    }

    HWND window_;
    PageBridge& bridge_;
    RECT client_{};
    bool resting_;
    bool memory_lowered_ = false;
    std::optional<Browser> browser_;
    PageLoadGate gate_;
    SystemSteadyClock clock_;
    CrashReloads crash_reloads_{clock_};
};

}  // namespace

DWORD web_view_window_ex_style() { return WS_EX_NOREDIRECTIONBITMAP; }

Result<std::unique_ptr<WebView>> create_web_view(HWND window, PageBridge& bridge, PageBridge::Picker picker) {
    LPWSTR version = nullptr;
    if (FAILED(GetAvailableCoreWebView2BrowserVersionString(nullptr, &version)) || version == nullptr) {
        return Error{
            "the Microsoft Edge WebView2 Runtime is not installed; install it from "
            "https://developer.microsoft.com/microsoft-edge/webview2/ and start Ostavel again"};
    }
    CoTaskMemFree(version);
    auto view = std::make_unique<EdgeWebView>(window, bridge);
    EdgeWebView* engine = view.get();
    // The dialog's modal loop may not run inside WebView2's message handler, where the page's
    // request arrives: it opens once the handler has returned.
    bridge.attach(*view, [engine, picker = std::move(picker)](const JsonValue& options, PageBridge::Reply reply) {
        engine->later([picker, options, reply] { picker(options, reply); });
    });
    if (HRESULT started = engine->start(); FAILED(started))
        return Error{"the web view could not be started: " + os_error_text(static_cast<unsigned long>(started))};
    return std::unique_ptr<WebView>(std::move(view));
}

}  // namespace ostavel
