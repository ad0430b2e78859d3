/*
 * Decides which cameras of an aircraft can be edited and produces the text for renumbered and new
 * ones. EditorCameras joins the titles defined in the configuration lines with the sidecar's
 * records. The other functions work on lines in memory or return new ones, and leave reading and
 * writing files to their callers.
 */
#include "camera_sections.h"

#include <algorithm>
#include <utility>

#include "simenv/camera_files.h"
#include "simenv/text_lines.h"

namespace gv {

std::vector<EditorCamera> EditorCameras(const std::vector<std::string>& config_lines,
                                        const std::vector<std::string>& sidecar_lines) {
  const std::set<std::string> defined = CameraSectionTitles(config_lines);
  std::vector<EditorCamera> cameras;
  for (std::size_t i = 0; i < sidecar_lines.size(); ++i) {
    if (!IsSidecarRecordLine(sidecar_lines[i])) continue;
    std::string title = SidecarTitle(sidecar_lines[i]);
    // A record whose title has no camera section in these configuration lines is passed over, so
    // its camera isn't offered.
    if (!defined.count(title)) continue;
    const auto known = std::find_if(cameras.begin(), cameras.end(),
                                    [&](const EditorCamera& c) { return c.title == title; });
    if (known == cameras.end()) {
      cameras.push_back({std::move(title), i});
    } else {
      known->record = i;
    }
  }
  return cameras;
}

int RenumberCameraHeaders(std::vector<std::string>& lines) {
  int count = 0;
  for (std::string& line : lines) {
    // The whole line is replaced, so anything after the bracket goes too. Headers numbered 0, 5, 5
    // become 0, 1, 2 and the result is 3, the next free number.
    if (IsCameraHeader(line)) line = "[CameraDefinition." + std::to_string(count++) + "]";
  }
  return count;
}

std::vector<std::string> NewCameraSection(CameraTemplate kind, int number, const std::string& name,
                                          const std::string& id) {
  // The title stands ahead of InitialXyz and InitialPbh because ConvertPass adds offsets only to
  // lines that follow a matching title. The id is passed without braces; they are added here.
  std::vector<std::string> lines = {
      "[CameraDefinition." + std::to_string(number) + "]",
      "Title = " + name,
      "Guid = {" + id + "}",
      "Description = Gondivar camera",
  };
  if (kind == CameraTemplate::Aircraft) {
    // The empty last line separates the section from whatever is appended after it; the other
    // template ends the same way.
    lines.insert(lines.end(), {
        "Origin = Center",
        "SnapPbhAdjust = Swivel",
        "SnapPbhReturn = False",
        "PanPbhAdjust = Swivel",
        "PanPbhReturn = False",
        "Track = None",
        "ShowAxis = False",
        "AllowZoom = True",
        "InitialZoom = 1.0",
        "ShowWeather = Yes",
        "InitialXyz = 0, 0, -52.0",
        "InitialPbh = 0, 0, 0",
        "XyzAdjust = True",
        "Category = Aircraft",
        "MomentumEffect = FALSE",
        "ClipMode = Minimum",
        "",
    });
  } else {
    lines.insert(lines.end(), {
        "Origin = Virtual Cockpit",
        "SnapPbhAdjust = Swivel",
        "SnapPbhReturn = False",
        "PanPbhAdjust = Swivel",
        "PanPbhReturn = False",
        "Track = None",
        "ShowAxis = YES",
        "AllowZoom = True",
        "InitialZoom = 0.7",
        "SmoothZoomTime = 2.0",
        "ZoomPanScalar=1.0",
        "ShowWeather = Yes",
        "InitialXyz = 0, 0, 0.0",
        "InitialPbh = 0, 0, 0",
        "XyzAdjust = True",
        "ShowLensFlare=FALSE",
        "Category = Cockpit",
        "MomentumEffect = FALSE",
        "PitchPanRate = 30",
        "HeadingPanRate = 75",
        "PanAcceleratorTime = 0",
        "",
    });
  }
  return lines;
}

std::string NewSidecarLine(CameraTemplate kind, const std::string& name) {
  // The flag is true for the cockpit template alone, so the record's defaults follow the same kind
  // as the section.
  return SidecarRecord::Default(name, kind == CameraTemplate::VirtualCockpit);
}

}  // namespace gv
