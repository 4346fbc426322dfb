// Placeholder so the library exists before its first demo lands.
namespace engine { void DemosAnchor() {} }
