#pragma once
// The channel tree: one coloured row per channel, under it a tall row with the channel's
// statistics and histogram. Expanding a row shows the channel, collapsing hides it.

#include <QTreeWidget>
#include <functional>

#include "messung.h"

class TKanalBaum : public QTreeWidget {
  Q_OBJECT
 public:
  TKanalBaum(TMessung& m, QWidget* parent = nullptr);

  // Empties the tree and adds every channel, in index order, that is not yet in it.
  void RebuildChannelTree();
  // Adds a channel's row under `parent` (top level when null), its statistics row and, for a
  // sum channel, the sources that are not yet in the tree; expands it when it is current or
  // shown.
  void AddChannelNode(QTreeWidgetItem* parent, TKanal* k);

  // The channel a row stands for; null for none.
  TKanal* KanalVon(const QTreeWidgetItem* item) const;
  QTreeWidgetItem* ZeileVon(const TKanal* k) const;

  static constexpr int Zeilenhoehe = 28;

  // Called when a change asks for a repaint, and when a statistics row is clicked while the
  // edge display is on (with the channel's index).
  std::function<void()> RepaintGraph;
  std::function<bool()> FlankenAnzeige;
  // Channel i's statistics of the view are still being computed.
  std::function<bool(int)> StatistikAusstehend;
  // Channel i's statistics stay invalid for the view (a flat range): not computed again.
  std::function<bool(int)> StatistikUngueltig;
  std::function<void(int)> StatistikGeklickt;

 protected:
  void drawRow(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
  // The tree never moves its selection by keys: the window's arrows zoom and scroll.
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  // The whole drawn expand arrow toggles its row, not only the part over the tree's own
  // branch area.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void ChannelTreeExpanded(QTreeWidgetItem* item);
  void ChannelTreeCollapsed(QTreeWidgetItem* item);
  void ChannelTreeSelectionChanged();
  void ChannelTreeClick();
  // The channel row whose expand arrow lies under `pos` (viewport coordinates); null for none.
  QTreeWidgetItem* PfeilZeile(const QPoint& pos) const;
  TMessung& m_;
  int aktuellBeimBau_ = -2;  // the current channel when a rebuild began; -2 outside a rebuild
};
