import { Fragment, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import {
  openExternal,
  pinLaunch,
  pinsList,
  pinsRemove,
  pinsUpdate,
  settingsGet,
  settingsSet,
} from '../bridge/commands';
import { onEdgeEnter, onOutsideChange, onTrayToggle, type Unlisten } from '../bridge/events';
import { currentHost } from '../bridge/host';
import { pickFiles, pickFolder } from '../bridge/pickers';
import { DEFAULT_SETTINGS, type Pin, type ScanEntry, type Settings } from '../bridge/types';
import { detectLocale, rememberLocale } from '../i18n/locale';
import { translate, type Translate } from '../i18n/translate';
import { MAKER_PAGES } from '../links';
import { applyScale } from '../look/scale';
import { applyTheme, followSystemTheme } from '../look/theme';
import { AddPanel } from '../panels/AddPanel';
import { addTargets } from '../panels/addTargets';
import { SettingsPanel } from '../panels/SettingsPanel';
import { anyOpen, closeOnEscape, closeOnPress, pressPlace, type Closable, type OpenThings } from './closingRules';
import { groupPins, MOST_PILLS } from './groupPins';
import { hoverIntensity } from './hoverIntensity';
import { launchToast } from './launchToast';
import { panelAnchor } from './panelAnchor';
import { PinMenu, type MenuState } from './PinMenu';
import { PinPill } from './PinPill';
import { Divider, RibbonTools } from './RibbonTools';
import { Toast } from './Toast';
import { usePanelSignal } from './usePanelSignal';
import { useRibbonHeight } from './useRibbonHeight';
import { useToast } from './useToast';

// Window and panel reports are fire-and-forget; a failure has nothing to show.
const ignore = () => {};

function applyLook(settings: Settings): void {
  applyTheme(settings.theme);
  applyScale(settings.uiScale);
}

/** The dock: the ribbon of pins with its panels, context menu and toast. */
export function DockApp() {
  const [pins, setPins] = useState<Pin[]>([]);
  const [settings, setSettings] = useState<Settings>(DEFAULT_SETTINGS);
  const [locale, setLocale] = useState<string>(detectLocale);
  // A hosted page waits for the backend's reveal; a preview shows at once.
  const [shown, setShown] = useState(() => currentHost() === undefined);
  const [hovered, setHovered] = useState<number | null>(null);
  const [menu, setMenu] = useState<MenuState | null>(null);
  const [renameText, setRenameText] = useState<string | null>(null);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [addOpen, setAddOpen] = useState(false);
  const { toast, showToast } = useToast();
  const ribbon = useRef<HTMLElement>(null);

  const t: Translate = useCallback((key, values) => translate(locale, key, values), [locale]);
  const menuOpen = menu !== null;
  const open: OpenThings = useMemo(
    () => ({ menu: menuOpen, add: addOpen, settings: settingsOpen }),
    [menuOpen, addOpen, settingsOpen],
  );
  const anyPanel = anyOpen(open);

  const repeatOpenPanel = usePanelSignal(anyPanel);
  const { height: ribbonHeight, measure } = useRibbonHeight(ribbon);

  const close = useCallback((closing: Closable[]) => {
    if (closing.includes('menu')) {
      setMenu(null);
      setRenameText(null);
    }
    if (closing.includes('add')) setAddOpen(false);
    if (closing.includes('settings')) setSettingsOpen(false);
  }, []);

  const adopt = useCallback((loaded: Settings) => {
    setSettings(loaded);
    setLocale(loaded.locale);
    applyLook(loaded);
  }, []);

  useEffect(() => {
    let live = true;
    Promise.all([pinsList(), settingsGet()]).then(([loadedPins, loadedSettings]) => {
      if (!live) return;
      setPins(loadedPins);
      adopt(loadedSettings);
    }, ignore);
    return () => {
      live = false;
    };
  }, [adopt]);

  // The edge watcher (in preview, its stand-in) hides the ribbon after the pointer has left:
  // it sees the pointer wherever it goes and knows when a panel is open, so the page keeps
  // no countdown of its own and follows tray-toggle false.
  useEffect(() => {
    const reveal = () => {
      repeatOpenPanel();
      setShown(true);
    };
    const subscriptions = [
      onEdgeEnter(reveal),
      onTrayToggle((payload) => {
        if (payload === 'settings') {
          reveal();
          setSettingsOpen(true);
        } else if (payload === true) {
          reveal();
        } else if (payload === false) {
          setShown(false);
        } else {
          setShown((wasShown) => !wasShown);
        }
      }),
      // Another program changed what the page holds a copy of, or closed the panel. Subscribed
      // in the same turn as the first read above, so no change can fall between the two.
      onOutsideChange((what) => {
        if (what === 'pins') pinsList().then(setPins, ignore);
        else if (what === 'settings') settingsGet().then(adopt, ignore);
        else if (what === 'panel-closed') close(['menu', 'add', 'settings']);
      }),
    ].map((subscribed) => subscribed.catch((): Unlisten => ignore));
    return () => {
      for (const subscribed of subscriptions) void subscribed.then((unlisten) => unlisten());
    };
  }, [repeatOpenPanel, adopt, close]);

  useEffect(() => followSystemTheme(settings.theme), [settings.theme]);

  useLayoutEffect(measure, [measure, shown, pins, settings.uiScale, settings.edge, locale]);

  useEffect(() => {
    if (!anyPanel) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      const closing = closeOnEscape(open);
      if (closing) close([closing]);
    };
    const onPointerDown = (event: PointerEvent) => close(closeOnPress(open, pressPlace(event.target)));
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('pointerdown', onPointerDown);
    return () => {
      window.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('pointerdown', onPointerDown);
    };
  }, [anyPanel, open, close]);

  const launch = (pin: Pin) => {
    pinLaunch(pin.id).then((outcome) => {
      const lines = launchToast(outcome, pin.label, t);
      if (lines) showToast(lines.main, lines.sub);
    }, ignore);
  };

  const openMenu = (pin: Pin, x: number, y: number) => {
    setRenameText(null);
    setMenu({ pin, x, y });
  };

  const commitRename = () => {
    if (!menu || renameText === null) return;
    const { pin } = menu;
    const label = renameText.trim();
    close(['menu']);
    if (label === '' || label === pin.label) return;
    const renamed = { ...pin, label };
    pinsUpdate(renamed).then(
      () => setPins((current) => current.map((p) => (p.id === pin.id ? renamed : p))),
      ignore,
    );
  };

  const unpin = () => {
    if (!menu) return;
    const { pin } = menu;
    close(['menu']);
    pinsRemove(pin.id).then(
      () => setPins((current) => current.filter((p) => p.id !== pin.id)),
      ignore,
    );
  };

  const openAdd = () => {
    setSettingsOpen(false);
    setAddOpen(true);
  };

  const toggleAdd = () => (addOpen ? close(['add']) : openAdd());

  const toggleSettings = () => {
    if (settingsOpen) {
      close(['settings']);
    } else {
      setAddOpen(false);
      setSettingsOpen(true);
    }
  };

  const appendPins = async (targets: string[]) => {
    const created = await addTargets(targets);
    if (created.length > 0) setPins((current) => [...current, ...created]);
  };

  const pickItem = (entry: ScanEntry) => {
    setAddOpen(false);
    void appendPins([entry.target]);
  };

  const browse = (pick: () => Promise<string[]>) => {
    setAddOpen(false);
    pick().then(appendPins, ignore);
  };

  const changeSettings = (next: Settings) => {
    setSettings(next);
    setLocale(next.locale);
    applyLook(next);
    rememberLocale(next.locale);
    settingsSet(next).catch(ignore);
  };

  const vertical = settings.edge !== 'top';
  const ribbonClass = [
    'ov-ribbon',
    vertical && `ov-edge-${settings.edge}`,
    shown && 'ov-show',
  ]
    .filter(Boolean)
    .join(' ');
  const anchor = panelAnchor(settings.edge, ribbonHeight);

  return (
    <>
      <nav
        ref={ribbon}
        className={ribbonClass}
        role="toolbar"
        aria-label="Ostavel"
        aria-orientation={vertical ? 'vertical' : 'horizontal'}
        onPointerLeave={() => setHovered(null)}
      >
        {pins.length === 0 ? (
          <button type="button" className="ov-empty ov-empty-cta" onClick={openAdd}>
            {t('pin.emptyQuick')}
          </button>
        ) : (
          // A divider separates a group from the one before it, so none opens the ribbon.
          groupPins(pins, MOST_PILLS).map((group, order) => (
            <Fragment key={group.kind}>
              {order > 0 && <Divider />}
              <div className="ov-group">
                {group.pins.map((pin, i) => (
                  <PinPill
                    key={pin.id}
                    pin={pin}
                    index={group.firstIndex + i}
                    intensity={hoverIntensity(group.firstIndex + i, hovered)}
                    onHover={setHovered}
                    onLaunch={launch}
                    onMenu={openMenu}
                  />
                ))}
              </div>
            </Fragment>
          ))
        )}
        {pins.length > MOST_PILLS && (
          <span className="ov-more" role="note">
            {t('pin.someShown', { shown: MOST_PILLS, total: pins.length.toLocaleString(locale) })}
          </span>
        )}
        <RibbonTools
          t={t}
          addOpen={addOpen}
          settingsOpen={settingsOpen}
          onAdd={toggleAdd}
          onSettings={toggleSettings}
          onStore={() => openExternal(MAKER_PAGES.store).catch(ignore)}
        />
      </nav>
      {settingsOpen && (
        <SettingsPanel
          settings={settings}
          t={t}
          style={anchor}
          onChange={changeSettings}
          onClose={() => close(['settings'])}
          onDonate={() => openExternal(MAKER_PAGES.donate).catch(ignore)}
        />
      )}
      {addOpen && (
        <AddPanel
          t={t}
          style={anchor}
          onPickItem={pickItem}
          onBrowseFiles={() => browse(pickFiles)}
          onBrowseFolder={() => browse(pickFolder)}
        />
      )}
      {menu && (
        <PinMenu
          menu={menu}
          renameText={renameText}
          t={t}
          onRenameText={setRenameText}
          onCommitRename={commitRename}
          onUnpin={unpin}
          onClose={() => close(['menu'])}
        />
      )}
      <Toast toast={toast} />
    </>
  );
}
