#pragma once

namespace content {

/// The application scene "QS_AppBasics".
void RegisterAppBasicsScene();

}  // namespace content
