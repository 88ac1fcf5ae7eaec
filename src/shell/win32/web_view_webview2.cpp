// The page in Microsoft Edge WebView2, as installed on the system. Only what needs WebView2
// lives here; the bridge, the origin check, the navigation rule and the embedded files'
// answers are the shared code of src/shell/.

#include "core/diagnostics.h"
#include "shell/page_bridge_script.h"
#include "shell/page_load_gate.h"
#include "shell/page_request.h"
#include "shell/win32/ui_thread.h"
#include "shell/win32/web_view.h"
#include "platform/win32/os_error.h"
#include "platform/win32/wide_text.h"

#include <WebView2.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <functional>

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

template <typename Interface, const IID& kIid, typename... Args>
Interface* callback(std::function<HRESULT(Args...)> body) {
    return new Callback<Interface, kIid, Args...>(std::move(body));
}

std::string taken(LPWSTR text) {
    std::string utf8 = text != nullptr ? narrow(text) : std::string();
    CoTaskMemFree(text);
    return utf8;
}

void end_start_up(const std::string& why) {
    report("error while running the application: " + why);
    MessageBoxW(nullptr, widen(why).c_str(), L"Ostavel", MB_OK | MB_ICONERROR);
    ExitProcess(1);
}

class EdgeWebView final : public WebView {
public:
    EdgeWebView(HWND window, PageBridge& bridge)
        : window_(window), bridge_(bridge), gate_([this](const std::string& script) {
              view_->ExecuteScript(widen(script).c_str(), nullptr);
          }) {}
    ~EdgeWebView() override {
        if (controller_ != nullptr) controller_->Close();
    }

    void start(ICoreWebView2Environment* environment) {
        environment_ = environment;
        environment_->CreateCoreWebView2Controller(
            window_,
            callback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                     IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT, ICoreWebView2Controller*>(
                [this](HRESULT result, ICoreWebView2Controller* controller) {
                    if (FAILED(result) || controller == nullptr) end_start_up("the web view could not be created");
                    configure(controller);
                    return S_OK;
                }));
    }

    void fit(const RECT& client) override {
        client_ = client;
        if (controller_ != nullptr) controller_->put_Bounds(client);
    }

    void run_script(std::string script) override {
        run_on_ui_thread([this, script = std::move(script)]() mutable { gate_.submit(std::move(script)); });
    }

private:
    void configure(ICoreWebView2Controller* controller) {
        controller_ = controller;
        controller_->AddRef();
        controller_->get_CoreWebView2(&view_);
        // Transparent under the page (alpha 0 or 255 only); the window itself draws nothing.
        ICoreWebView2Controller2* controller2 = nullptr;
        if (SUCCEEDED(
                controller_->QueryInterface(IID_ICoreWebView2Controller2, reinterpret_cast<void**>(&controller2)))) {
            controller2->put_DefaultBackgroundColor(COREWEBVIEW2_COLOR{0, 0, 0, 0});
            controller2->Release();
        }
        ICoreWebView2Settings* settings = nullptr;
        if (SUCCEEDED(view_->get_Settings(&settings))) {
            settings->put_AreDefaultContextMenusEnabled(FALSE);
            settings->put_AreDefaultScriptDialogsEnabled(FALSE);
#ifdef NDEBUG
            settings->put_AreDevToolsEnabled(FALSE);
            settings->put_IsZoomControlEnabled(FALSE);
            settings->put_IsStatusBarEnabled(FALSE);
            ICoreWebView2Settings3* settings3 = nullptr;
            if (SUCCEEDED(settings->QueryInterface(IID_ICoreWebView2Settings3, reinterpret_cast<void**>(&settings3)))) {
                settings3->put_AreBrowserAcceleratorKeysEnabled(FALSE);
                settings3->Release();
            }
#endif
            settings->Release();
        }
        view_->AddScriptToExecuteOnDocumentCreated(widen(kPageBridgeScript).c_str(), nullptr);
        serve_page();
        guard_navigation();
        view_->add_WebMessageReceived(
            callback<ICoreWebView2WebMessageReceivedEventHandler, IID_ICoreWebView2WebMessageReceivedEventHandler,
                     ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs*>(
                [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
                    LPWSTR source = nullptr;
                    LPWSTR text = nullptr;
                    args->get_Source(&source);
                    if (FAILED(args->TryGetWebMessageAsString(&text))) text = nullptr;
                    std::string from = taken(source);
                    if (text != nullptr) bridge_.receive(from, taken(text));
                    return S_OK;
                }),
            nullptr);
        view_->add_NavigationCompleted(
            callback<ICoreWebView2NavigationCompletedEventHandler, IID_ICoreWebView2NavigationCompletedEventHandler,
                     ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs*>(
                [this](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
                    BOOL success = FALSE;
                    if (SUCCEEDED(args->get_IsSuccess(&success)) && success) gate_.page_loaded();
                    return S_OK;
                }),
            nullptr);
        controller_->put_Bounds(client_);
        view_->Navigate(widen(kUiStartPage).c_str());
    }

    // The embedded files under our own host, from memory.
    void serve_page() {
        std::wstring filter = L"https://" + widen(kUiOrigin.host) + L"/*";
        view_->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
        view_->add_WebResourceRequested(
            callback<ICoreWebView2WebResourceRequestedEventHandler, IID_ICoreWebView2WebResourceRequestedEventHandler,
                     ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs*>(
                [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
                    ICoreWebView2WebResourceRequest* request = nullptr;
                    LPWSTR uri = nullptr;
                    if (FAILED(args->get_Request(&request)) || FAILED(request->get_Uri(&uri))) return S_OK;
                    std::string address = taken(uri);
                    request->Release();
                    auto path = page_path_of(address, kUiOrigin);
                    PageResponse answer = answer_page_request(embedded_ui_files(), path.value_or(""));
                    IStream* body = SHCreateMemStream(reinterpret_cast<const BYTE*>(answer.body.data()),
                                                      static_cast<UINT>(answer.body.size()));
                    ICoreWebView2WebResourceResponse* response = nullptr;
                    environment_->CreateWebResourceResponse(body, answer.status, widen(answer.reason).c_str(),
                                                            widen(answer.header_lines()).c_str(), &response);
                    if (response != nullptr) {
                        args->put_Response(response);
                        response->Release();
                    }
                    if (body != nullptr) body->Release();
                    return S_OK;
                }),
            nullptr);
    }

    // Our own page only; no new windows; a crashed page is loaded again.
    void guard_navigation() {
        view_->add_NavigationStarting(
            callback<ICoreWebView2NavigationStartingEventHandler, IID_ICoreWebView2NavigationStartingEventHandler,
                     ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*>(
                [](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
                    LPWSTR uri = nullptr;
                    args->get_Uri(&uri);
                    if (!allow_navigation(taken(uri), kUiOrigin)) args->put_Cancel(TRUE);
                    return S_OK;
                }),
            nullptr);
        view_->add_NewWindowRequested(
            callback<ICoreWebView2NewWindowRequestedEventHandler, IID_ICoreWebView2NewWindowRequestedEventHandler,
                     ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs*>(
                [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
                    args->put_Handled(TRUE);
                    return S_OK;
                }),
            nullptr);
        view_->add_ProcessFailed(
            callback<ICoreWebView2ProcessFailedEventHandler, IID_ICoreWebView2ProcessFailedEventHandler, ICoreWebView2*,
                     ICoreWebView2ProcessFailedEventArgs*>(
                [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs*) {
                    view_->Navigate(widen(kUiStartPage).c_str());
                    return S_OK;
                }),
            nullptr);
    }

    HWND window_;
    PageBridge& bridge_;
    RECT client_{};
    ICoreWebView2Environment* environment_ = nullptr;
    ICoreWebView2Controller* controller_ = nullptr;
    ICoreWebView2* view_ = nullptr;
    PageLoadGate gate_;
};

// The web view's profile lives with the user's local data, not beside the program.
std::wstring profile_folder() {
    PWSTR local = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local)))
        folder = local + std::wstring(L"\\Ostavel\\WebView2");
    CoTaskMemFree(local);
    return folder;
}

}  // namespace

Result<std::unique_ptr<WebView>> create_web_view(HWND window, PageBridge& bridge, PageBridge::Picker picker) {
    LPWSTR version = nullptr;
    if (FAILED(GetAvailableCoreWebView2BrowserVersionString(nullptr, &version)) || version == nullptr) {
        return Error{
            "the Microsoft Edge WebView2 Runtime is not installed; install it from "
            "https://developer.microsoft.com/microsoft-edge/webview2/ and start Ostavel again"};
    }
    CoTaskMemFree(version);
    auto view = std::make_unique<EdgeWebView>(window, bridge);
    bridge.attach(*view, std::move(picker));
    EdgeWebView* starting = view.get();
    std::wstring profile = profile_folder();
    HRESULT created = CreateCoreWebView2EnvironmentWithOptions(
        nullptr, profile.empty() ? nullptr : profile.c_str(), nullptr,
        callback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                 IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT, ICoreWebView2Environment*>(
            [starting](HRESULT result, ICoreWebView2Environment* environment) {
                if (FAILED(result) || environment == nullptr) end_start_up("the web view could not be started");
                environment->AddRef();
                starting->start(environment);
                return S_OK;
            }));
    if (FAILED(created)) return Error{"the web view could not be started: " + os_error_text(static_cast<unsigned long>(created))};
    return std::unique_ptr<WebView>(std::move(view));
}

}  // namespace ostavel
