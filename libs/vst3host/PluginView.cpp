/*
 * Shows the controller's editor view in a host-owned X11 window. The constructor only asks for the
 * view. open() builds a window at the view's preferred size, wraps it in a plug frame, hands the
 * frame to the view and then attaches the view. close() undoes the attachment. capture() and
 * click() go straight to the window and do nothing before open() has made one.
 */
#include "PluginView.h"

namespace vst3host
{
using namespace Steinberg;

PluginView::PluginView (PluginInstance& instance)
{
    if (! instance.isValid())
        return;

    if (auto* created = instance.controller().createView (Vst::ViewType::kEditor))
        view = owned (created);
}

PluginView::~PluginView()
{
    // Detaches first, so the view is never released while it is still attached to the window.
    close();
}

bool PluginView::open()
{
    if (view == nullptr || attached || view->isPlatformTypeSupported (platformType) != kResultTrue)
        return false;

    ViewRect preferred;

    if (view->getSize (&preferred) != kResultTrue || preferred.getWidth() <= 0 || preferred.getHeight() <= 0)
        return false;

    window = std::make_unique<X11HostWindow> (preferred.getWidth(), preferred.getHeight());

    if (! window->isOpen())
        return false;

    frame = std::make_unique<PlugFrame> (*window);

    // The frame is set before attached(), so the view already has its frame while it embeds
    // itself.
    if (view->setFrame (frame.get()) != kResultTrue)
        return false;

    attached = view->attached (window->parentHandle(), platformType) == kResultTrue;
    return attached;
}

void PluginView::close()
{
    if (view == nullptr)
        return;

    if (attached)
        view->removed();

    attached = false;
    view->setFrame (nullptr);
}

void PluginView::runFor (std::chrono::milliseconds duration)
{
    if (frame != nullptr)
        frame->eventLoop().runFor (duration);
}

std::optional<ViewRect> PluginView::size() const
{
    ViewRect rect;

    if (view == nullptr || view->getSize (&rect) != kResultTrue)
        return std::nullopt;

    return rect;
}

bool PluginView::resize (int width, int height)
{
    if (! attached)
        return false;

    ViewRect rect { 0, 0, width, height };
    // The window is resized before the view is told, so the view never gets a size larger than its
    // parent.
    window->resize (width, height);
    return view->onSize (&rect) == kResultTrue;
}

Picture PluginView::capture() const
{
    return window != nullptr ? window->capture() : Picture {};
}

bool PluginView::click (int x, int y, int clicks) const
{
    return window != nullptr && window->click (x, y, clicks);
}
} // namespace vst3host
