/*
 * Paints the full-size background image from the control layout. Groups are gathered from the
 * laid-out controls: a group's area is the union of its controls and their caption rectangles, a
 * channel's area is the union of its groups, and each channel plate is sized from that area. The
 * top plate then fills the space above channel A's plate. Drawing order matters: the plates are
 * brushed right after they are filled, before screws, text or wells are drawn, so only the metal
 * carries grain. Captions are drawn last so that nothing covers them.
 */
#include "BackgroundPainter.h"

#include "ArtworkStyle.h"
#include "PanelLayout.h"
#include "VuFacePainter.h"

namespace artwork
{
namespace
{
// Knobs turn ±135° from straight up, so the scale ticks span 270°.
constexpr float knobTravelDegrees = 135.0f;

// A pair of captions too close for full-width lettering: slightly shorter, narrower capitals,
// each moved a little away from the other.
constexpr float pairedCapHeight = 13.0f;
// A paired caption is squeezed to 82% width and, when placed below its control, moved 4 pixels in
// the direction given by the sign of captionPairSide.
constexpr float pairedWidthScale = 0.82f;
constexpr float pairedShift = 4.0f;

// Clear space between a group's heading and the captions below it, and above a band's heading to
// its plate's edge.
constexpr float headingGap = 10.0f;
constexpr float plateMarginAboveHeading = 7.0f;

// Any nonzero captionPairSide counts as paired, whatever its sign.
float captionCapHeight (const PlacedControl& control)
{
    return control.captionPairSide != 0 ? pairedCapHeight : legendCapHeight;
}

juce::Font captionFont (const PlacedControl& control)
{
    const auto font = legendFont (captionCapHeight (control));
    return control.captionPairSide != 0 ? font.withHorizontalScale (pairedWidthScale) : font;
}

// Measures the text's ink width by laying it out as a path at the origin and taking the width of
// the path's bounds.
float textWidth (const juce::String& text, const juce::Font& font)
{
    return textPath (text, font, {}).getBounds().getWidth();
}

// Where a control's caption goes, as the rectangle its capitals occupy. Above a knob it clears the
// scale's top tick; below a button, the button's recess.
juce::Rectangle<float> captionArea (const PlacedControl& control)
{
    const auto font = captionFont (control);
    const auto bounds = control.bounds.toFloat();
    // The box is as wide as the caption's ink and as tall as its capitals. Each case below only
    // chooses where its centre goes.
    const juce::Rectangle<float> box { textWidth (control.caption, font), captionCapHeight (control) };
    const auto shift = pairedShift * (float) control.captionPairSide;

    switch (control.captionSide)
    {
        case CaptionSide::above:
        {
            // Captions above a control are centred 23 pixels above a small knob's top and 22 above
            // any other control's. Example: a control whose top is at y 100 gets a caption centred
            // at y 77 for a small knob, or 78 otherwise.
            const auto gap = control.kind == ControlKind::smallKnob ? 23.0f : 22.0f;
            return box.withCentre ({ bounds.getCentreX(), bounds.getY() - gap });
        }
        case CaptionSide::below: return box.withCentre ({ bounds.getCentreX() + shift, bounds.getBottom() + 13.0f });
        // A left caption ends 10 pixels before the control's left edge and is centred vertically
        // on the control.
        case CaptionSide::left: return box.withCentre ({ bounds.getX() - 10.0f - box.getWidth() * 0.5f, bounds.getCentreY() });
        case CaptionSide::inside: return box.withCentre (bounds.getCentre());
        case CaptionSide::none: break;
    }

    // CaptionSide::none yields an empty rectangle. Callers skip such controls before asking.
    return {};
}

struct Group
{
    juce::String channel, name;
    juce::Rectangle<float> area; // the controls with their captions
    // True for groups that have a channel. Those are the bands, which get side rules and dividers.
    bool isBand = false;
};

std::vector<Group> collectGroups (const std::vector<PlacedControl>& controls)
{
    std::vector<Group> groups;

    for (const auto& control : controls)
    {
        // Controls without a group belong to no heading or plate area.
        if (control.group.isEmpty())
            continue;

        auto area = control.bounds.toFloat();
        if (control.captionSide != CaptionSide::none)
            area = area.getUnion (captionArea (control));

        // Groups are keyed by channel and name together, so the same band name in channels A and B
        // makes two groups. Entries keep the order in which each group first appears in the
        // layout, and paintBandDividers pairs neighbours in that order.
        auto found = std::find_if (groups.begin(), groups.end(), [&] (const Group& g) { return g.channel == control.channel && g.name == control.group; });

        if (found == groups.end())
            groups.push_back ({ control.channel, control.group, area, control.channel.isNotEmpty() });
        else
            found->area = found->area.getUnion (area);
    }

    return groups;
}

// Returns an empty rectangle when no group carries that channel.
juce::Rectangle<float> channelArea (const std::vector<Group>& groups, const juce::String& channel)
{
    juce::Rectangle<float> area;

    for (const auto& group : groups)
        if (group.channel == channel)
            area = area.isEmpty() ? group.area : area.getUnion (group.area);

    return area;
}

void paintPlate (juce::Graphics& g, juce::Rectangle<float> plate)
{
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The shadow is one pixel larger all round and two pixels lower, drawn before the plate so
    // only its rim shows.
    g.fillRoundedRectangle (plate.translated (0.0f, 2.0f).expanded (1.0f), 7.0f);
    g.setGradientFill ({ palette::panel.brighter (0.18f), 0.0f, plate.getY(), palette::panel.darker (0.15f), 0.0f, plate.getBottom(), false });
    g.fillRoundedRectangle (plate, 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    // Reduced by half a pixel so the one-pixel highlight stroke stays on the plate's edge pixels.
    g.drawRoundedRectangle (plate.reduced (0.5f), 6.0f, 1.0f);
}

void paintScrew (juce::Graphics& g, juce::Point<float> centre, float angleDegrees)
{
    const auto head = juce::Rectangle<float> (13.0f, 13.0f).withCentre (centre);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillEllipse (head.expanded (1.5f).translated (0.0f, 1.0f));
    g.setGradientFill ({ juce::Colour (0xffa3a5a8), head.getX(), head.getY(), juce::Colour (0xff3a3c40), head.getRight(), head.getBottom(), false });
    g.fillEllipse (head);

    juce::Path slot;
    slot.addRectangle (-5.0f, -1.0f, 10.0f, 2.0f);
    // The slot is rotated about the origin and then moved to the screw's centre, so each screw
    // turns about its own middle.
    slot.applyTransform (juce::AffineTransform::rotation (juce::degreesToRadians (angleDegrees)).translated (centre));
    g.setColour (juce::Colour (0xff1a1b1d));
    g.fillPath (slot);
}

void paintEngravedLine (juce::Graphics& g, juce::Line<float> line)
{
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawLine (line, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    // A faint light line one pixel right and down of the dark one makes the groove look cut into
    // the metal.
    g.drawLine (line.getStart().x + 1.0f, line.getStart().y + 1.0f, line.getEnd().x + 1.0f, line.getEnd().y + 1.0f, 1.0f);
}

void paintKnobWell (juce::Graphics& g, const PlacedControl& control)
{
    const auto big = control.kind == ControlKind::bigKnob;
    const auto centre = control.bounds.toFloat().getCentre();
    // Well radius is 39.5 for big knobs and 24 for small ones. The ticks start 4 pixels outside
    // the well.
    const auto wellRadius = big ? 39.5f : 24.0f;
    const auto well = juce::Rectangle<float> (wellRadius * 2.0f, wellRadius * 2.0f).withCentre (centre);

    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.fillEllipse (well.expanded (1.5f).translated (0.0f, 1.0f));
    g.setGradientFill ({ palette::recess, centre.x, centre.y - wellRadius, palette::panelDark, centre.x, centre.y + wellRadius, false });
    g.fillEllipse (well);

    // The scale: evenly spaced ticks over the knob's travel, the ends and the middle longer.
    const auto ticks = big ? 11 : 7;
    const auto inner = wellRadius + 4.0f;

    for (int i = 0; i < ticks; ++i)
    {
        // Example with 7 ticks: i = 0 gives -135°, i = 3 gives 0° and i = 6 gives +135°, in 45°
        // steps. With 11 ticks the step is 27°.
        const auto angle = juce::degreesToRadians (-knobTravelDegrees + 2.0f * knobTravelDegrees * (float) i / (float) (ticks - 1));
        // ticks / 2 is the middle tick because both counts are odd: 3 of 7, 5 of 11.
        const auto accent = i == 0 || i == ticks - 1 || i == ticks / 2;
        const auto outer = inner + (accent ? 6.0f : 4.0f);
        // sin and -cos make angle 0 point straight up, since y grows downward on screen.
        const juce::Point<float> direction { std::sin (angle), -std::cos (angle) };
        g.setColour (accent ? palette::silkscreen : palette::silkscreen.withAlpha (0.6f));
        g.drawLine ({ centre + direction * inner, centre + direction * outer }, accent ? 1.6f : 1.1f);
    }
}

void paintButtonRecess (juce::Graphics& g, const PlacedControl& control)
{
    // The recess extends 3 pixels around a wide switch and 2.5 around any other button.
    const auto recess = control.bounds.toFloat().expanded (control.kind == ControlKind::wideSwitch ? 3.0f : 2.5f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.fillRoundedRectangle (recess.expanded (1.0f).translated (0.0f, 1.0f), 5.0f);
    g.setColour (palette::recess);
    g.fillRoundedRectangle (recess, 4.5f);
}

void paintManualLink (juce::Graphics& g, const PlacedControl& control)
{
    const auto plate = control.bounds.toFloat().reduced (2.0f);
    g.setColour (palette::gold.withAlpha (0.55f));
    g.drawRoundedRectangle (plate, plate.getHeight() * 0.5f, 1.2f);
}

void paintGroupHeading (juce::Graphics& g, const Group& group)
{
    const auto font = legendFont();
    // The heading's capitals end headingGap above the group's top. Example: a group top of 200
    // centres the heading at y 183.
    const juce::Point<float> centre { group.area.getCentreX(), group.area.getY() - headingGap - legendCapHeight * 0.5f };
    drawPrintedText (g, group.name, font, centre, palette::gold);

    // Rules either side of a band's name mark the band's width.
    if (group.isBand)
    {
        // Each rule stops 10 pixels short of the name and reaches the group's outer edge.
        const auto half = textWidth (group.name, font) * 0.5f + 10.0f;
        g.setColour (palette::gold.withAlpha (0.45f));
        g.drawLine (group.area.getX(), centre.y, centre.x - half, centre.y, 1.0f);
        g.drawLine (centre.x + half, centre.y, group.area.getRight(), centre.y, 1.0f);
    }
}

void paintChannelBadge (juce::Graphics& g, const juce::String& channel, juce::Rectangle<float> area)
{
    // The badge sits at a fixed x of 46, level with the channel's middle. Its "CH" label is
    // centred 40 pixels higher.
    const juce::Point<float> centre { 46.0f, area.getCentreY() };
    g.setColour (palette::gold.withAlpha (0.8f));
    g.drawEllipse (juce::Rectangle<float> (44.0f, 44.0f).withCentre (centre), 2.0f);
    drawPrintedText (g, channel, artworkFont (TypefaceRole::wordmark, 30.0f), centre, palette::gold);
    drawPrintedText (g, "CH", legendFont(), centre.translated (0.0f, -40.0f), palette::silkscreen);
}

void paintLogo (juce::Graphics& g)
{
    const auto area = logoArea.toFloat();
    const auto wordmark = artworkFont (TypefaceRole::wordmark, 58.0f).withExtraKerningFactor (0.06f);
    const auto centre = area.getCentre().translated (0.0f, -18.0f);

    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillPath (textPath ("TARNWICK", wordmark, centre.translated (0.0f, 2.0f)));
    g.setGradientFill ({ palette::goldLight, 0.0f, centre.y - 22.0f, palette::goldDark, 0.0f, centre.y + 22.0f, false });
    g.fillPath (textPath ("TARNWICK", wordmark, centre));

    const auto lineY = centre.y + 36.0f;
    g.setColour (palette::gold.withAlpha (0.6f));
    g.drawLine (area.getX() + 20.0f, lineY, area.getRight() - 20.0f, lineY, 1.2f);

    drawPrintedText (g, "STEREO SIX-BAND EQUALISER", legendFont().withExtraKerningFactor (0.08f), { centre.x, lineY + 19.0f }, palette::silkscreen);
    drawPrintedText (g, "FERROWYN", legendFont (11.0f).withExtraKerningFactor (0.3f), { centre.x, area.getY() + 6.0f }, palette::silkscreen.withAlpha (0.85f));
}

void paintSwitchBay (juce::Graphics& g, const std::vector<PlacedControl>& controls)
{
    juce::Rectangle<float> bay;

    // The bay is the union of all wide switches, padded by 11 pixels sideways and 12 vertically.
    for (const auto& control : controls)
        if (control.kind == ControlKind::wideSwitch)
            bay = bay.isEmpty() ? control.bounds.toFloat() : bay.getUnion (control.bounds.toFloat());

    bay = bay.expanded (11.0f, 12.0f);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.fillRoundedRectangle (bay.translated (0.0f, 1.0f), 8.0f);
    g.setColour (palette::panelDark.withAlpha (0.85f));
    g.fillRoundedRectangle (bay, 8.0f);
}
// Captions merge per group: the four slope buttons of a band share one "dB/OCT".
void paintCaptions (juce::Graphics& g, const std::vector<PlacedControl>& controls)
{
    struct Caption
    {
        const PlacedControl* control;
        juce::Rectangle<float> area;
    };

    std::vector<Caption> captions;

    for (const auto& control : controls)
    {
        if (control.captionSide == CaptionSide::none)
            continue;

        // Captions merge when channel, group and text all match. The merged caption is drawn once,
        // centred on the union of their areas. Example: four slope buttons in a row get one
        // "dB/OCT" centred under the whole row. The first matching control decides the font and
        // colour.
        const auto sameCaption = [&control] (const Caption& c) {
            return c.control->channel == control.channel && c.control->group == control.group && c.control->caption == control.caption;
        };
        auto found = std::find_if (captions.begin(), captions.end(), sameCaption);

        if (found == captions.end())
            captions.push_back ({ &control, captionArea (control) });
        else
            found->area = found->area.getUnion (captionArea (control));
    }

    for (const auto& caption : captions)
    {
        const auto& control = *caption.control;
        // Hotspot captions are gold. Every other caption is silkscreen.
        drawPrintedText (g, control.caption, captionFont (control), caption.area.getCentre(), control.kind == ControlKind::hotspot ? palette::gold : palette::silkscreen);
    }
}

void paintControlSurround (juce::Graphics& g, const PlacedControl& control)
{
    switch (control.kind)
    {
        case ControlKind::bigKnob:
        case ControlKind::smallKnob: paintKnobWell (g, control); break;
        case ControlKind::squareButton:
        case ControlKind::wideSwitch: paintButtonRecess (g, control); break;
        case ControlKind::hotspot: paintManualLink (g, control); break;
    }
}

// Engraved dividers halfway between neighbouring bands of a channel.
void paintBandDividers (juce::Graphics& g, const std::vector<Group>& groups, const juce::String& channel, juce::Rectangle<float> plate)
{
    // Only neighbouring entries are compared. A divider is drawn when the left group is a band and
    // both groups belong to this channel.
    for (size_t i = 0; i + 1 < groups.size(); ++i)
    {
        const auto& left = groups[i];
        const auto& right = groups[i + 1];

        if (left.isBand && left.channel == channel && right.channel == channel)
        {
            // Rounded to a whole pixel so the one-pixel line stays sharp. Example: edges at 300
            // and 321 give 310.5, which rounds to 311.
            const auto x = std::round ((left.area.getRight() + right.area.getX()) * 0.5f);
            // The divider stops 14 pixels short of the plate's top and bottom edges.
            paintEngravedLine (g, { x, plate.getY() + 14.0f, x, plate.getBottom() - 14.0f });
        }
    }
}
} // namespace

juce::Image paintBackground()
{
    // An opaque image at the design size, cleared before painting.
    juce::Image image (juce::Image::RGB, design::width, design::height, true);
    juce::Graphics g (image);

    const auto controls = layoutControls();
    const auto groups = collectGroups (controls);
    const auto channelA = channelArea (groups, "A");
    const auto channelB = channelArea (groups, "B");

    // Three plates: the top deck with meters and globals, then one per channel.
    // A channel's plate reaches from above the band headings to just below the button captions.
    const auto plateAround = [] (juce::Rectangle<float> area) {
        // A channel plate's top is 31 pixels above its channel area: the 10-pixel heading gap, the
        // 14-pixel heading and a 7-pixel margin. Its bottom is 12 pixels below the area.
        const auto top = area.getY() - headingGap - legendCapHeight - plateMarginAboveHeading;
        return juce::Rectangle<float>::leftTopRightBottom (10.0f, top, (float) design::width - 10.0f, area.getBottom() + 12.0f);
    };
    const auto plateA = plateAround (channelA);
    const auto plateB = plateAround (channelB);
    const auto topPlate = juce::Rectangle<float>::leftTopRightBottom (10.0f, 10.0f, (float) design::width - 10.0f, plateA.getY() - 8.0f);
    const auto plates = { topPlate, plateA, plateB };

    g.fillAll (palette::panelDark);

    for (auto plate : plates)
        paintPlate (g, plate);

    // Brushed after the plates are filled but before anything else is drawn. The fixed seed gives
    // the same grain on every run.
    brushMetal (image, image.getBounds(), 9.0f, 20240613);

    // The increment happens before each call, so the first screw's slot turns to 54°, and each
    // later screw is turned another 37°.
    auto screwAngle = 17.0f;
    for (auto plate : plates)
    {
        const auto inset = plate.reduced (16.0f, 14.0f);
        for (auto corner : { inset.getTopLeft(), inset.getTopRight(), inset.getBottomLeft(), inset.getBottomRight() })
            paintScrew (g, corner, screwAngle += 37.0f);
    }

    paintBandDividers (g, groups, "A", plateA);
    paintBandDividers (g, groups, "B", plateB);
    paintChannelBadge (g, "A", channelA);
    paintChannelBadge (g, "B", channelB);
    paintLogo (g);
    paintSwitchBay (g, controls);

    // Draws one VU face at the pivot of each needle geometry, for that needle's channel.
    for (const auto& needle : needleGeometries())
        paintVuFace (g, needle.pivot, needle.channel);

    for (const auto& group : groups)
        paintGroupHeading (g, group);

    // Wells and recesses go on after the headings. Captions follow in the next call, so they lie
    // on top of both.
    for (const auto& control : controls)
        paintControlSurround (g, control);

    paintCaptions (g, controls);
    return image;
}
} // namespace artwork
