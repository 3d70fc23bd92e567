#pragma once
// The engine factory and the engines it makes. At most one engine made by
// the factory exists at a time: while one exists, a create answers 518 and
// leaves its argument alone. An engine goes only through its destroy
// operation, which also frees the factory for the next one. The engines'
// work (plotting, previewing, publishing) comes with the plot engine.
#include <printcore/PrintcoreApi.h>

#include <oda/OdResult.h>

// Another engine made by the factory still exists.
constexpr OdResult kvplEngineExists = static_cast<OdResult>(518);

class PRINTCORE_API KvPlPlotEngine {
 public:
  // Forgets the engine as the factory's current one, then deletes it.
  virtual void destroy();
  // Whether it packages a background plot; the engines here never do.
  virtual bool isBackgroundPackaging() const;

 protected:
  KvPlPlotEngine() = default;
  virtual ~KvPlPlotEngine() = default;
  KvPlPlotEngine(const KvPlPlotEngine&) = delete;
  KvPlPlotEngine& operator=(const KvPlPlotEngine&) = delete;
};

class PRINTCORE_API KvPlPlotEngineImp : public KvPlPlotEngine {
 public:
  KvPlPlotEngineImp() = default;
};

class PRINTCORE_API KvPlPlotPublishEngine : public KvPlPlotEngineImp {
 public:
  KvPlPlotPublishEngine() = default;

  int multiPageCount() const { return m_multiPageCount; }
  void setMultiPageCount(int count) { m_multiPageCount = count; }
  bool xorOption() const { return m_xor; }
  void setXorOption(bool on) { m_xor = on; }
  // The layers to include, one bit each (-1: all).
  int includeLayer() const { return m_includeLayer; }
  void setIncludeLayer(int layers) { m_includeLayer = layers; }

 private:
  int m_multiPageCount = 0;
  bool m_xor = false;
  int m_includeLayer = 0;
};

class PRINTCORE_API KvPlPreviewPlotEngine : public KvPlPlotEngineImp {
 public:
  explicit KvPlPreviewPlotEngine(bool flag) : m_flag(flag) {}
  bool flag() const { return m_flag; }

 private:
  bool m_flag;
};

class PRINTCORE_API KvPlPlotFactory {
 public:
  // Forgets the current engine without touching it.
  KvPlPlotFactory();
  ~KvPlPlotFactory() = default;

  static OdResult createPlotEngine(KvPlPlotEngine*& engine);
  // Bit 0 of the mode becomes the preview engine's flag.
  static OdResult createPreviewEngine(KvPlPlotEngine*& engine, long previewMode);
  // Multi-page count 1, XOR off, every layer included.
  static OdResult createPublishEngine(KvPlPlotEngine*& engine);
};

enum ProcessPlotState { kNotPlotting = 0, kForegroundPlotting = 1, kBackgroundPlotting = 2 };

// Whether an engine made by the factory exists, and how it plots.
PRINTCORE_API ProcessPlotState kvplProcessPlotState();

// Host services the model declares but does not carry out: each throws
// OdError(eNotImplementedYet), but KvPlSetHostAppServices, which keeps
// nothing and answers 1.
class KvPlHostAppServices;
class KvPublishReactor;
class KvPublishUIReactor;
PRINTCORE_API KvPlHostAppServices* KvPlGetHostAppServices();
PRINTCORE_API int KvPlSetHostAppServices(KvPlHostAppServices* services);
PRINTCORE_API void KvGlobAddPublishReactor(KvPublishReactor* reactor);
PRINTCORE_API void KvGlobRemovePublishReactor(KvPublishReactor* reactor);
PRINTCORE_API void KvGlobAddPublishUIReactor(KvPublishUIReactor* reactor);
PRINTCORE_API void KvGlobRemovePublishUIReactor(KvPublishUIReactor* reactor);
