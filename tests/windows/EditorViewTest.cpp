// The editor as a Windows host shows it: the plug-in's view embedded in a window of the host's ("HWND"),
// drawn there, and remembering its width in the user's roaming application-data folder.

#include "HostFixture.h"

#include <pluginterfaces/gui/iplugview.h>

#include <png.h>
#include <shlobj.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Steinberg;

// Empty when the user has no such folder.
std::filesystem::path roamingAppData()
{
    wchar_t* folder = nullptr;
    std::filesystem::path path;

    if (SHGetKnownFolderPath (FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK)
        path = folder;

    CoTaskMemFree (folder);
    return path;
}

std::filesystem::path settingsFile() { return roamingAppData() / "Ferrowyn" / "Tarnwick.settings"; }

std::string readFile (const std::filesystem::path& path)
{
    std::ifstream stream (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>() };
}

// A top-level window whose client area has the size the view asks for, as a host's plug-in window.
class HostWindow
{
public:
    HostWindow (int width, int height)
    {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.lpszClassName = className;
        RegisterClassW (&windowClass);

        constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        RECT frame { 0, 0, width, height };
        AdjustWindowRect (&frame, style, FALSE);
        window = CreateWindowW (className, L"Tarnwick", style, 0, 0, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, windowClass.hInstance, nullptr);
    }

    ~HostWindow()
    {
        DestroyWindow (window);
        UnregisterClassW (className, GetModuleHandleW (nullptr));
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    HWND handle() const { return window; }

    // The host's message loop, for a while: the editor paints from it.
    static void pumpMessages (std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;

        while (std::chrono::steady_clock::now() < end)
        {
            MSG message;

            while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage (&message);
                DispatchMessageW (&message);
            }

            Sleep (10);
        }
    }

    // What the screen shows of the client area, child windows included, as opaque BGRA rows from the top.
    std::vector<std::uint32_t> grabClientArea (int width, int height) const
    {
        POINT origin {};
        ClientToScreen (window, &origin);

        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;

        auto* screen = GetDC (nullptr);
        auto* memory = CreateCompatibleDC (screen);
        void* bits = nullptr;
        auto* bitmap = CreateDIBSection (memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* previous = SelectObject (memory, bitmap);
        BitBlt (memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);

        std::vector<std::uint32_t> pixels (static_cast<const std::uint32_t*> (bits),
                                           static_cast<const std::uint32_t*> (bits) + width * height);

        SelectObject (memory, previous);
        DeleteObject (bitmap);
        DeleteDC (memory);
        ReleaseDC (nullptr, screen);

        for (auto& pixel : pixels)
            pixel |= 0xff000000u; // GDI leaves the alpha byte empty

        return pixels;
    }

private:
    static constexpr const wchar_t* className = L"TarnwickTestHostWindow";
    HWND window = nullptr;
};

bool writePng (const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32) width;
    image.height = (png_uint_32) height;
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file (&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

std::size_t distinctColours (const std::vector<std::uint32_t>& pixels)
{
    return std::set<std::uint32_t> (pixels.begin(), pixels.end()).size();
}

class EditorViewTest : public HostTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE (roamingAppData().empty());
        // Before the processor reads it: the editor must create the file, not find it unchanged.
        std::filesystem::remove_all (settingsFile().parent_path());
        HostTest::SetUp();
    }
};
} // namespace

TEST_F (EditorViewTest, OpensInAHostWindowDrawsAndWritesTheSettingsFile)
{
    IPtr<IPlugView> view = owned (plugin().controller().createView (Vst::ViewType::kEditor));
    ASSERT_TRUE (view);
    EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);

    ViewRect size;
    ASSERT_EQ (view->getSize (&size), kResultOk);
    ASSERT_GT (size.getWidth(), 0);
    ASSERT_GT (size.getHeight(), 0);

    HostWindow window (size.getWidth(), size.getHeight());
    ASSERT_NE (window.handle(), nullptr);
    ASSERT_EQ (view->attached (window.handle(), kPlatformTypeHWND), kResultOk);

    // The view lives in a child window that fills the host's.
    const auto child = GetWindow (window.handle(), GW_CHILD);
    ASSERT_NE (child, nullptr);
    RECT childArea {};
    GetClientRect (child, &childArea);
    EXPECT_EQ (childArea.right, size.getWidth());
    EXPECT_EQ (childArea.bottom, size.getHeight());

    // Skinned artwork has thousands of colours; an unpainted or blank window has a handful.
    constexpr std::size_t paintedColours = 1000;
    std::vector<std::uint32_t> pixels;

    for (int attempt = 0; attempt < 50 && distinctColours (pixels) < paintedColours; ++attempt)
    {
        HostWindow::pumpMessages (std::chrono::milliseconds (100));
        pixels = window.grabClientArea (size.getWidth(), size.getHeight());
    }

    EXPECT_GE (distinctColours (pixels), paintedColours);
    EXPECT_TRUE (writePng (TARNWICK_EDITOR_GRAB_FILE, pixels, size.getWidth(), size.getHeight()));

    const auto settings = readFile (settingsFile());
    EXPECT_NE (settings.find ("<PROPERTIES>"), std::string::npos) << settings;
    EXPECT_NE (settings.find ("<VALUE name=\"editorWidth\" val=\"" + std::to_string (size.getWidth()) + "\"/>"),
               std::string::npos)
        << settings;

    EXPECT_EQ (view->removed(), kResultOk);
}
